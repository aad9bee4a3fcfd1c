// A fresh temporary directory for one test, with helpers to fill it, and
// the process state (working directory, drive table, environment) put back
// when the test ends.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/drives.h"

namespace platform_test {

class ScratchDir : public ::testing::Test {
protected:
    void SetUp() override {
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        old_cwd_ = cwd;
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/qltest.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        char* real = realpath(pattern.c_str(), nullptr);
        ASSERT_NE(real, nullptr);
        root_ = real;
        std::free(real);
        unsetenv("QUILLON_DRIVES");
    }

    void TearDown() override {
        if (chdir(old_cwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_cwd_;
        unsetenv("QUILLON_DRIVES");
        platform::drives_reset();
        const std::string command = "rm -rf '" + root_ + "'";
        if (std::system(command.c_str()) != 0) ADD_FAILURE() << "cannot remove " << root_;
    }

    std::string path(const std::string& name) const { return root_ + "/" + name; }

    void write_file(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path(name), std::ios::binary);
        out << bytes;
        ASSERT_TRUE(out.good()) << name;
    }

    std::string read_file(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void make_dir(const std::string& name) const { ASSERT_EQ(mkdir(path(name).c_str(), 0755), 0) << name; }

    bool exists(const std::string& name) const {
        struct stat st{};
        return lstat(path(name).c_str(), &st) == 0;
    }

    // Maps drive D: to the scratch directory and makes the scratch
    // directory the working directory of the process.
    void map_drive_d() const {
        setenv("QUILLON_DRIVES", ("D=" + root_).c_str(), 1);
        ASSERT_EQ(chdir(root_.c_str()), 0);
        platform::drives_reset();
    }

    std::string root_;
    std::string old_cwd_;
};

}  // namespace platform_test
