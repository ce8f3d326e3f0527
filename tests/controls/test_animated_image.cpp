// The GIF block reader and the animated image control, on GIFs built byte by byte.
#include "tools/sample-gallery/GifBuilder.h"
#include "tools/sample-gallery/Jpeg.h"
#include "ui/controls/AnimatedImageCtrl.h"
#include "ui/controls/GifReader.h"

#include <QTest>

#include <sys/resource.h>

namespace {

const QRgb kRed = qRgb(255, 0, 0), kGreen = qRgb(0, 255, 0), kBlue = qRgb(0, 0, 255);

int Frames(const std::string& gif) {
    CGifReader reader;
    if (!reader.Open(reinterpret_cast<const uint8_t*>(gif.data()), gif.size()))
        return -1;
    return reader.CountFrames(100000);
}

// Three full-screen frames with the given delays.
std::string ThreeFrames(int d1, int d2, int d3) {
    return CGifBuilder(8, 8)
        .Loop()
        .Control(d1, 0).Image(0, 0, 8, 8, 1)
        .Control(d2, 0).Image(0, 0, 8, 8, 2)
        .Control(d3, 0).Image(0, 0, 8, 8, 3)
        .End();
}

} // namespace

class TestAnimatedImage : public QObject {
    Q_OBJECT

private slots:
    void delaysBecomeWaits() {
        struct Case {
            int delays[3];
            unsigned long long waits[3];
        } cases[] = {{{10, 0, 3}, {100, 100, 100}}, {{20, 50, 8}, {200, 500, 80}}};
        for (const Case& c : cases) {
            const AnimatedImage image = DecodeAnimatedImage(ThreeFrames(c.delays[0], c.delays[1], c.delays[2]));
            QVERIFY(image.IsAnimation());
            QCOMPARE(image.frames.size(), size_t(3));
            for (int i = 0; i < 3; ++i) {
                QCOMPARE(image.frames[static_cast<size_t>(i)].delay, c.delays[i]);
                QCOMPARE(FrameWaitMs(image.frames[static_cast<size_t>(i)].delay), c.waits[i]);
            }
        }
        QCOMPARE(FrameWaitMs(-1), 4294967286ULL); // no graphic control: stays until stopped
    }

    void theReaderWalksOnlyWhatItCanRead() {
        const std::string three = ThreeFrames(5, 5, 5);
        QCOMPARE(Frames(three), 3);
        // An unknown extension after the first frame ends the walk there: one frame, shown still.
        const std::string unknown = CGifBuilder(8, 8).Control(5, 0).Image(0, 0, 8, 8, 1).Raw("\x21\x77\x01\x00\x00").Control(5, 0).Image(0, 0, 8, 8, 2).End();
        QCOMPARE(Frames(unknown), 1);
        const AnimatedImage still = DecodeAnimatedImage(unknown);
        QVERIFY(!still.IsAnimation());
        QVERIFY(!still.still.isNull());
        // Another version is no GIF to the reader; the whole data goes to the still-image decoder.
        QCOMPARE(Frames(CGifBuilder(8, 8, "88a").Image(0, 0, 8, 8, 1).End()), -1);
        QVERIFY(!DecodeAnimatedImage(CGifBuilder(8, 8, "88a").Image(0, 0, 8, 8, 1).Image(0, 0, 8, 8, 2).End()).IsAnimation());
        // Chains cut short: each truncation of the three frames reads no further than its bytes hold.
        for (size_t cut = 13 + 12; cut < three.size() - 1; ++cut) {
            const int n = Frames(three.substr(0, cut));
            QVERIFY2(n >= 0 && n < 3, qPrintable(QString::number(cut)));
        }
        // A sub-block chain whose size byte points past the end.
        QCOMPARE(Frames(CGifBuilder(8, 8).Raw("\x21\xFE\x40" "abc").End()), 0);
        // An LZW code size over 11 is no image.
        QCOMPARE(Frames(CGifBuilder(8, 8).Raw(std::string("\x2C\0\0\0\0\x08\0\x08\0\0\x0C\x01\x00\x00", 14)).End()), 0);
        // A frame of zero size is left out; the two others still play.
        const AnimatedImage zero = DecodeAnimatedImage(
            CGifBuilder(8, 8).Control(5, 0).Image(0, 0, 8, 8, 1).Control(5, 0).Image(0, 0, 0, 0, 2).Control(5, 0).Image(0, 0, 8, 8, 3).End());
        QCOMPARE(zero.frames.size(), size_t(2));
    }

    void hostileImagesStayBlankOrBounded() {
        // A logical screen of 65535 × 65535 is refused before anything is decoded.
        QVERIFY(DecodeAnimatedImage(CGifBuilder(65535, 65535).Control(5, 0).Image(0, 0, 1, 1, 1).Control(5, 0).Image(0, 0, 1, 1, 2).End()).IsNull());
        // Thousands of frames: at most kMaxFrames are played.
        CGifBuilder many(2, 2);
        for (int i = 0; i < 3000; ++i)
            many.Control(2, 0).Image(0, 0, 2, 2, 1 + i % 3);
        const AnimatedImage bounded = DecodeAnimatedImage(many.End());
        QCOMPARE(static_cast<int>(bounded.frames.size()), AnimatedImage::kMaxFrames);
        // Not an image at all.
        QVERIFY(DecodeAnimatedImage("GIF89a").IsNull());
        QVERIFY(DecodeAnimatedImage("plain text").IsNull());
    }

    void aHugeScreenOfTinyFramesKeepsToTheSlot() {
        // 4096 × 4096 with 1,000 frames of 2 × 2, spread over the screen: only those inside the slot
        // are kept, each cut to what shows, and the control never grows beyond its slot.
        CGifBuilder bomb(4096, 4096);
        bomb.Loop();
        for (int i = 0; i < 1000; ++i)
            bomb.Control(0, 0).Image((i * 37) % 4094, (i * 53) % 4094, 2, 2, 1 + i % 3);
        const QSize slot(494, 58);
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        const AnimatedImage image = DecodeAnimatedImage(bomb.End(), slot);
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        QCOMPARE(image.size, slot);
        QVERIFY(image.frames.size() < 100);
        long long bytes = 0;
        for (const AnimationFrame& f : image.frames) {
            QVERIFY(QRect(QPoint(0, 0), slot).contains(QRect(f.left, f.top, f.width, f.height)));
            bytes += f.image.sizeInBytes();
        }
        QVERIFY(bytes < 64 * 1024);
        qInfo("peak grew by %ld KB while decoding", after.ru_maxrss - before.ru_maxrss);
        CAnimatedImageCtrl ctrl;
        ctrl.resize(slot);
        QVERIFY(ctrl.SetImage(image));
        QVERIFY(ctrl.width() <= slot.width() && ctrl.height() <= slot.height());
        // Without a slot every frame is kept, each at its own size.
        const AnimatedImage whole = DecodeAnimatedImage(bomb.End());
        QCOMPARE(static_cast<int>(whole.frames.size()), 1000);
        QCOMPARE(whole.frames[999].image.size(), QSize(2, 2));
    }

    void disposalRestoresOrClearsTheFramesArea() {
        // A full red frame, then a green square with disposal 2, then a blue square with disposal 3.
        const std::string gif = CGifBuilder(8, 8)
                                    .Control(5, 1).Image(0, 0, 8, 8, 1)
                                    .Control(5, 2).Image(2, 2, 4, 4, 2)
                                    .Control(5, 3).Image(1, 1, 2, 2, 3)
                                    .End();
        CAnimatedImageCtrl ctrl;
        QVERIFY(ctrl.LoadFromMemory(gif));
        QCOMPARE(ctrl.size(), QSize(8, 8));
        QCOMPARE(ctrl.FrameCount(), 3);
        const QRgb background = ctrl.palette().color(QPalette::Button).rgb();
        ctrl.DrawFrame(0);
        QCOMPARE(ctrl.Canvas().pixel(4, 4), kRed);
        ctrl.DisposeFrame(0);
        ctrl.DrawFrame(1);
        QCOMPARE(ctrl.Canvas().pixel(3, 3), kGreen);
        QCOMPARE(ctrl.Canvas().pixel(0, 0), kRed); // only the frame's rectangle is drawn
        ctrl.DisposeFrame(1);
        QCOMPARE(ctrl.Canvas().pixel(3, 3), background); // disposal 2: the background
        QCOMPARE(ctrl.Canvas().pixel(0, 0), kRed);
        const QImage before = ctrl.Canvas();
        ctrl.DrawFrame(2);
        QCOMPARE(ctrl.Canvas().pixel(1, 1), kBlue);
        ctrl.DisposeFrame(2);
        QCOMPARE(ctrl.Canvas(), before); // disposal 3: as it was before the frame
        // After the last frame the canvas is cleared and the first frame comes again.
        ctrl.AdvanceFrame();
        ctrl.AdvanceFrame();
        ctrl.AdvanceFrame();
        QCOMPARE(ctrl.CurrentFrame(), 0);
        QCOMPARE(ctrl.Canvas().pixel(0, 0), background);
    }

    void theAnimationLoopsUntilStopped() {
        CAnimatedImageCtrl ctrl;
        QVERIFY(ctrl.LoadFromMemory(ThreeFrames(5, 5, 5)));
        QVERIFY(!ctrl.Show()); // an animation: the thread plays it
        QVERIFY(ctrl.IsAnimating());
        QTRY_COMPARE_WITH_TIMEOUT(ctrl.CurrentFrame(), 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(ctrl.CurrentFrame(), 0, 10000); // round again
        ctrl.StopAnimation();
        QVERIFY(!ctrl.IsAnimating());
        // A frame without delay stays until the stop, which still ends the wait at once.
        QVERIFY(ctrl.LoadFromMemory(CGifBuilder(4, 4).Image(0, 0, 4, 4, 1).Image(0, 0, 4, 4, 2).End()));
        ctrl.Show();
        QTRY_VERIFY(ctrl.Canvas().pixel(0, 0) == kRed);
        ctrl.StopAnimation();
        QCOMPARE(ctrl.CurrentFrame(), 0);
    }

    void stillImagesAreDrawnWithoutAThread() {
        CAnimatedImageCtrl ctrl;
        QVERIFY(ctrl.LoadFromMemory(CGifBuilder(6, 5).Image(0, 0, 6, 5, 3).End()));
        QVERIFY(ctrl.Show());
        QVERIFY(!ctrl.IsAnimating());
        QCOMPARE(ctrl.size(), QSize(6, 5));
        QCOMPARE(ctrl.Canvas().pixel(2, 2), kBlue);
        QVERIFY(ctrl.LoadFromMemory(EncodeSampleJpeg(120, 30, 7)));
        QVERIFY(ctrl.Show());
        QCOMPARE(ctrl.size(), QSize(120, 30));
        // Before a load, nothing is shown.
        ctrl.Clear();
        QVERIFY(!ctrl.Show());
        QVERIFY(!ctrl.LoadFromFile(QStringLiteral("/nonexistent/banner.gif")));
    }
};

QTEST_MAIN(TestAnimatedImage)
#include "test_animated_image.moc"
