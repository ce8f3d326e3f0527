#pragma once
// A static control that shows an image file and, for an animated GIF, plays its frames on a worker
// of the process's pool with their delays and disposal, endlessly. The frames are drawn into a canvas that
// painting copies to the screen; the canvas is only ever copied whole, under the same lock the
// animation thread draws under, so a paint never shows a half-drawn frame.
//
// Threads: every method runs on the UI thread; the animation thread only draws into the canvas and
// asks for a repaint. StopAnimation ends it within one wait: the wait wakes on the stop.

#include "ui/controls/AnimatedImage.h"

#include <QWidget>

#include <condition_variable>
#include <mutex>
#include "core/WorkerPool.h"

class CAnimatedImageCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CAnimatedImageCtrl(QWidget* parent = nullptr);
    ~CAnimatedImageCtrl() override;

    bool LoadFromFile(const QString& path);
    bool LoadFromMemory(const std::string& bytes);
    // Takes an image decoded elsewhere (on a worker thread); true when a canvas was prepared.
    bool SetImage(AnimatedImage image);
    // Starts the animation (and returns false) for two or more frames; draws a still image (true).
    bool Show();
    void StopAnimation();
    void Clear();

    bool IsAnimating() const { return m_bAnimating; }
    int CurrentFrame() const;
    int FrameCount() const { return static_cast<int>(m_image.frames.size()); }
    QImage Canvas() const; // a copy of what painting shows
    // The text shown while the control holds no image.
    void SetPlaceholder(const QString& text) { m_strPlaceholder = text; update(); }

    // One step of the animation each, as the animation thread takes them; the tests drive them too.
    void DrawFrame(int index);
    void DisposeFrame(int index);
    void AdvanceFrame();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PrepareCanvas(const QSize& size);
    void AnimationThreadProc();
    void TidyCurrentFrame(); // before an animation is shown again after a stop

    AnimatedImage m_image;
    QColor m_background;
    QString m_strPlaceholder;
    bool m_bInitialised = false;

    mutable std::mutex m_mutex; // the canvas, the saved area, the current frame and the stop flag
    std::condition_variable m_stopped;
    bool m_bStop = false;
    QImage m_canvas;
    QImage m_saved; // the area under a frame with disposal 3, while it is on show
    int m_nCurrent = 0;
    bool m_bAnimating = false; // from Show until the stop, even when the frames have run out
    CWorkGroup m_animation;
};
