// DMA channel 2 and the physical address model of transfer buffers.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dma_controller.h"
#include "platform/dma_memory.h"
#include "platform/port_io.h"
#include "platform/tests/fdc_port_helpers.h"
#include "platform/tests/fdc_test_media.h"

namespace {

// Each test runs between two calls to reset_machine, so channel 2 starts from the same state every
// time.
class FdcDma : public ::testing::Test {
protected:
    void SetUp() override { fdc_test::reset_machine(); }
    void TearDown() override { fdc_test::reset_machine(); }
};

// Mode 0x46 is a single transfer on channel 2 that writes to memory. 0x5A1234 splits into address
// 0x1234 and page 0x5A, of which four bits survive as 0x0A. After port 0x0C clears the flip-flop,
// the address port 0x04 reads back low byte then high byte.
TEST_F(FdcDma, FlipFlopOrdersTheBytesOfAddressAndCount) {
    fdc_test::dma_program(0x46, 0x5A1234, 0x01FF);
    const platform::DmaChannel& ch = platform::dma_channel2();
    EXPECT_EQ(ch.address, 0x1234);
    EXPECT_EQ(ch.page, 0x0A);  // four page bits only
    EXPECT_EQ(ch.count, 0x01FF);
    EXPECT_EQ(ch.mode, 0x46);
    EXPECT_FALSE(ch.masked);
    platform::port_out(0x0C, 0);
    EXPECT_EQ(platform::port_in(0x04), 0x34);
    EXPECT_EQ(platform::port_in(0x04), 0x12);
}

// A count of N moves N + 1 bytes. With count 2, the third byte reports last (terminal count) and
// masks the channel. The fourth byte is therefore refused with none and never stored.
TEST_F(FdcDma, TerminalCountAfterCountPlusOneBytesMasksChannel) {
    std::vector<uint8_t> memory(4, 0);
    ASSERT_EQ(platform::dma_place_buffer(memory.data(), 4, 0x40000), 0);
    fdc_test::dma_program(0x46, 0x40000, 2);
    EXPECT_EQ(platform::dma_to_memory(1), platform::DmaService::more);
    EXPECT_EQ(platform::dma_to_memory(2), platform::DmaService::more);
    EXPECT_EQ(platform::dma_to_memory(3), platform::DmaService::last);
    EXPECT_EQ(platform::dma_to_memory(4), platform::DmaService::none);
    EXPECT_EQ(memory, (std::vector<uint8_t>{1, 2, 3, 0}));
}

// Only the low 16 address bits advance while the page stays fixed. Bytes 1 and 2 go to 0x1FFFE and
// 0x1FFFF, then bytes 3 and 4 wrap to 0x10000 and 0x10001.
TEST_F(FdcDma, AddressWrapsInsideItsPage) {
    std::vector<uint8_t> low(2, 0), high(2, 0);
    ASSERT_EQ(platform::dma_place_buffer(high.data(), 2, 0x1FFFE), 0);
    ASSERT_EQ(platform::dma_place_buffer(low.data(), 2, 0x10000), 0);
    fdc_test::dma_program(0x46, 0x1FFFE, 3);
    for (uint8_t b : {1, 2, 3, 4}) platform::dma_to_memory(b);
    EXPECT_EQ(high, (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(low, (std::vector<uint8_t>{3, 4}));  // not 0x20000
}

// Mode 0x42 is verify. Bytes count down to terminal count but are never stored, so memory keeps
// its 9s. Count 1 makes the second byte the last.
TEST_F(FdcDma, VerifyModeTouchesNoMemory) {
    std::vector<uint8_t> memory(2, 9);
    ASSERT_EQ(platform::dma_place_buffer(memory.data(), 2, 0x40000), 0);
    fdc_test::dma_program(0x42, 0x40000, 1);
    platform::dma_to_memory(1);
    EXPECT_EQ(platform::dma_to_memory(2), platform::DmaService::last);
    EXPECT_EQ(memory, (std::vector<uint8_t>{9, 9}));
}

// A buffer that was never placed reports the shared window address. The window then maps to
// whichever buffer was asked about last, and only for that buffer's length, so offset 512 of a
// 512-byte buffer gives nullptr.
TEST_F(FdcDma, UnplacedBuffersShareTheTransferWindow) {
    std::vector<uint8_t> a(512), b(512);
    EXPECT_EQ(platform::dma_physical_address(a.data(), 512), platform::kDmaTransferWindow);
    EXPECT_EQ(platform::dma_memory_at(platform::kDmaTransferWindow + 5), a.data() + 5);
    EXPECT_EQ(platform::dma_physical_address(b.data(), 512), platform::kDmaTransferWindow);
    EXPECT_EQ(platform::dma_memory_at(platform::kDmaTransferWindow + 5), b.data() + 5);
    EXPECT_EQ(platform::dma_memory_at(platform::kDmaTransferWindow + 512), nullptr);
}

// Placed at 0x1FF00, the pointer 512 bytes in maps to 0x1FF00 + 0x200 = 0x20100. A range that runs
// past the 1024 placed bytes falls back to the window. Placing at 0xFFE00, which would end at
// 0x100200, is refused with -1.
TEST_F(FdcDma, PlacedBufferKeepsItsAddressForInnerPointers) {
    std::vector<uint8_t> a(1024);
    ASSERT_EQ(platform::dma_place_buffer(a.data(), 1024, 0x1FF00), 0);
    EXPECT_EQ(platform::dma_physical_address(a.data() + 512, 512), 0x20100u);
    // A range reaching past the placed buffer is not inside it.
    EXPECT_EQ(platform::dma_physical_address(a.data() + 768, 512), platform::kDmaTransferWindow);
    EXPECT_EQ(platform::dma_place_buffer(a.data(), 1024, 0xFFE00), -1);
}

}  // namespace
