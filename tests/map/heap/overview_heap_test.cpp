// The small map's world picture is read at every start. A damaged file whose
// header names a huge picture, in any picture format the reader knows, is
// refused by what the header says, before the picture it names is allocated.
// The files under tests/data/reader-faults/litmap_* are the damaged world
// pictures that showed the faults in review. This program counts the heap's largest
// single request while the reader runs (its own test program, so that the
// counter sees every allocation of the process).
#include "map/overview_picture.h"
#include "testsupport.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <atomic>
#include <cstddef>
#include <gtest/gtest.h>

namespace {

std::atomic<bool> counting{false};
std::atomic<size_t> largestRequest{0};

void noteRequest(size_t bytes)
{
    if (!counting.load(std::memory_order_relaxed))
        return;
    size_t seen = largestRequest.load(std::memory_order_relaxed);
    while (bytes > seen && !largestRequest.compare_exchange_weak(seen, bytes, std::memory_order_relaxed)) {
    }
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer the sanitizer's allocator reports each request.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
namespace {
void onMalloc(const volatile void*, size_t bytes) { noteRequest(bytes); }
void onFree(const volatile void*) {}
[[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
}  // namespace
#else
// Otherwise the C library's allocator, called through these, whose names
// stand before the library's own for every part of the program.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* malloc(size_t bytes)
{
    noteRequest(bytes);
    return __libc_malloc(bytes);
}
void* calloc(size_t count, size_t bytes)
{
    noteRequest(count * bytes);
    return __libc_calloc(count, bytes);
}
void* realloc(void* p, size_t bytes)
{
    noteRequest(bytes);
    return __libc_realloc(p, bytes);
}
}
#endif

namespace {

// The largest single allocation while `f` runs.
template <class F>
size_t largestAllocationOf(F f)
{
    largestRequest = 0;
    counting = true;
    f();
    counting = false;
    return largestRequest.load();
}

QByteArray bmpOf(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::green);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "BMP");
    return bytes;
}

}  // namespace

TEST(OverviewWorldHeap, AHeaderNamingAHugePictureIsRefusedBeforeItIsAllocated)
{
    using crv::OverviewWorldProblem;
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.bmp"));
    {
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bmpOf(906, 455));
    }
    // The counter sees a sound read's own picture (about 1.6 MB).
    const size_t sound = largestAllocationOf([&] {
        EXPECT_EQ(crv::loadOverviewWorld(good, 0).problem, OverviewWorldProblem::None);
    });
    EXPECT_GE(sound, size_t(906) * 451 * 3);

    struct Case {
        const char* file;
        OverviewWorldProblem problem;
    };
    const bool svg = QImageReader::supportedImageFormats().contains("svg");
    const Case cases[] = {
        // 2 x 16,776,961 pixels in 70 bytes.
        {"litmap_tall_alloc.bmp", OverviewWorldProblem::TooLarge},
        // A file of 71 bytes that names 1.1 GB and a picture 15,990,786 wide.
        {"litmap_wide_cut_alloc.bmp", OverviewWorldProblem::NotAPicture},
        // Headers of 17 bytes naming 4096 x 4096 pixels.
        {"litmap_ppm_header_64mb.ppm", OverviewWorldProblem::TooLarge},
        {"litmap_pgm_header_16mb.pgm", OverviewWorldProblem::TooLarge},
        // A picture header of 68 bytes naming 4096 x 4096 pixels.
        {"litmap_png_header_64mb.png", OverviewWorldProblem::TooLarge},
        // 625 bytes of a photograph's start naming 4096 x 4096 pixels.
        {"litmap_jpeg_cut_64mb.jpg", OverviewWorldProblem::TooLarge},
        // A drawing of 101 bytes 4000 x 4000 pixels large.
        {"litmap_svg_61mb.svg", svg ? OverviewWorldProblem::TooLarge : OverviewWorldProblem::NotAPicture},
        // A run-length coded bitmap of 60 bytes naming 4096 x 4096 pixels.
        {"litmap_rle8_16mb.bmp", OverviewWorldProblem::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = crvtest::dataPath(QStringLiteral("reader-faults/") + QString::fromLatin1(c.file));
        ASSERT_TRUE(QFile::exists(path));
        crv::OverviewWorld w;
        const size_t largest = largestAllocationOf([&] { w = crv::loadOverviewWorld(path, 0x030201); });
        EXPECT_EQ(w.problem, c.problem);
        // The plain world and nothing much besides: no picture of the size
        // the header names.
        EXPECT_LE(largest, size_t(4) * 1024 * 1024) << largest << " bytes in one request";
        ASSERT_EQ(w.world.size(), QSize(902, 451));
        EXPECT_EQ(w.world.pixelColor(450, 200), QColor(1, 2, 3));
    }
}
