/*
 * Loads an image into the control, paints it into a canvas and, for an animation, plays it on a
 * worker. SetImage clears any old image and animation, then prepares a canvas of the image's size.
 * Show either draws the still image once or starts AnimationThreadProc, which loops through
 * DrawFrame, a wait of the frame's delay, DisposeFrame and AdvanceFrame. The canvas, saved area,
 * frame index and stop flag change only under m_mutex, and paintEvent copies the canvas under that
 * same lock. Clear stops the thread before anything is replaced, and SetImage and the destructor
 * both go through Clear.
 */
#include "ui/controls/AnimatedImageCtrl.h"
#include "ui/controls/UiPost.h"

#include <QFile>
#include <QPainter>

#include <chrono>

CAnimatedImageCtrl::CAnimatedImageCtrl(QWidget* parent) : QWidget(parent), m_background(Qt::white) {
    // paintEvent fills the whole rectangle itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Stopping comes first, so the thread no longer touches members that are being destroyed.
CAnimatedImageCtrl::~CAnimatedImageCtrl() { Clear(); }

bool CAnimatedImageCtrl::LoadFromFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened, or one over 256 MiB (256 << 20 bytes), is refused before
    // anything is read.
    if (!file.open(QIODevice::ReadOnly) || file.size() > (256 << 20))
        return false;
    const QByteArray bytes = file.readAll();
    return LoadFromMemory(bytes.toStdString());
}

// No visible size is passed, so the whole canvas and every frame are kept.
bool CAnimatedImageCtrl::LoadFromMemory(const std::string& bytes) { return SetImage(DecodeAnimatedImage(bytes)); }

bool CAnimatedImageCtrl::SetImage(AnimatedImage image) {
    // Clear runs even when the new image turns out null, so a failed load leaves the control
    // empty, showing the placeholder rather than the old picture.
    Clear();
    if (image.IsNull())
        return false;
    m_image = std::move(image);
    PrepareCanvas(m_image.size);
    return true;
}

void CAnimatedImageCtrl::PrepareCanvas(const QSize& size) {
    resize(size);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_canvas = QImage(size, QImage::Format_RGB32);
    // Disposal 2, and the fill at each restart of the loop, use the button colour; the fresh
    // canvas starts in the window colour.
    m_background = palette().color(QPalette::Button);
    m_canvas.fill(palette().color(QPalette::Window));
    m_bInitialised = true;
}

bool CAnimatedImageCtrl::Show() {
    if (!m_bInitialised)
        return false;
    if (m_image.IsAnimation()) {
        // TidyCurrentFrame applies the disposal of the frame last shown, so a restart goes on from
        // m_nCurrent on a tidied canvas; the result is false even when the thread starts.
        StopAnimation();
        TidyCurrentFrame();
        m_bAnimating = m_animation.Run([this] { AnimationThreadProc(); });
        return false;
    }
    if (m_image.still.isNull())
        return false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        QPainter painter(&m_canvas);
        // The still image is drawn at the top left, under the lock that painting takes.
        painter.drawImage(0, 0, m_image.still);
    }
    update();
    return true;
}

void CAnimatedImageCtrl::StopAnimation() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The flag is set under the lock so that the wait_for predicate cannot miss it between its
        // check and its sleep.
        m_bStop = true;
    }
    m_stopped.notify_all();
    // The thread looks at the flag after every frame and wakes from its wait at once, so the join is
    // bounded by the drawing of one frame.
    m_animation.Wait();
    m_bAnimating = false;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Cleared again after the join, or the next thread started by Show would stop at once.
    m_bStop = false;
}

void CAnimatedImageCtrl::Clear() {
    StopAnimation();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_image = AnimatedImage();
    m_canvas = QImage();
    m_saved = QImage();
    // Back to 0, so the next image's animation starts at its first frame.
    m_nCurrent = 0;
    m_background = Qt::white;
    m_bInitialised = false;
}

int CAnimatedImageCtrl::CurrentFrame() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nCurrent;
}

QImage CAnimatedImageCtrl::Canvas() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A deep copy: later drawing by the thread does not reach the caller's image.
    return m_canvas.copy();
}

void CAnimatedImageCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Black shows wherever the widget is larger than the canvas.
    painter.fillRect(rect(), Qt::black);
    QImage canvas;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        canvas = m_canvas.copy(); // whole frames only: the thread draws under the same lock
    }
    if (!canvas.isNull()) {
        painter.drawImage(0, 0, canvas);
    } else if (!m_strPlaceholder.isEmpty()) {
        painter.setPen(QColor(0xC8, 0xD4, 0xE0));
        painter.drawText(rect(), Qt::AlignCenter, m_strPlaceholder);
    }
}

void CAnimatedImageCtrl::TidyCurrentFrame() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_image.frames.empty())
        return;
    // m_nCurrent stays below the frame count because AdvanceFrame wraps it and Clear resets it.
    const AnimationFrame& f = m_image.frames[static_cast<size_t>(m_nCurrent)];
    QPainter painter(&m_canvas);
    // Disposal 2 clears the frame's rectangle, e.g. QRect(10, 20, 30, 40) for a 30×40 frame at
    // (10, 20); disposal 3 puts back the area DrawFrame saved.
    if (f.disposal == 2) {
        painter.fillRect(QRect(f.left, f.top, f.width, f.height), m_background);
    } else if (!m_saved.isNull() && f.disposal == 3) {
        painter.drawImage(f.left, f.top, m_saved);
        m_saved = QImage();
    }
}

void CAnimatedImageCtrl::DrawFrame(int index) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const AnimationFrame& f = m_image.frames.at(static_cast<size_t>(index));
        const QRect area(f.left, f.top, f.width, f.height);
        // The area is saved before the frame covers it, so that DisposeFrame can restore it.
        if (f.disposal == 3)
            m_saved = m_canvas.copy(area);
        // Only the frame's own rectangle is drawn, so what lies around it stays as the frames before
        // left it.
        QPainter painter(&m_canvas);
        painter.drawImage(area.topLeft(), f.image);
    }
    // Posted after the lock is released; update runs on the widget's own thread.
    PostToUiThread(this, [this] { update(); });
}

void CAnimatedImageCtrl::DisposeFrame(int index) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const AnimationFrame& f = m_image.frames.at(static_cast<size_t>(index));
    QPainter painter(&m_canvas);
    if (f.disposal == 2) {
        painter.fillRect(QRect(f.left, f.top, f.width, f.height), m_background);
    } else if (f.disposal == 3 && !m_saved.isNull()) {
        painter.drawImage(f.left, f.top, m_saved);
        m_saved = QImage();
    }
}

void CAnimatedImageCtrl::AdvanceFrame() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // With 3 frames, stepping past index 2 gives 3, which wraps to 0 and clears the canvas so each
    // loop starts fresh.
    if (++m_nCurrent >= static_cast<int>(m_image.frames.size())) {
        m_nCurrent = 0;
        m_canvas.fill(m_background);
    }
}

void CAnimatedImageCtrl::AnimationThreadProc() {
    while (true) {
        int index = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_bStop)
                return;
            // Only the index is read under the lock; the frame itself is read after it is
            // released.
            index = m_nCurrent;
        }
        const AnimationFrame& f = m_image.frames[static_cast<size_t>(index)];
        // A frame with no decoded image is neither drawn nor waited on, but it is still disposed
        // of and passed.
        if (!f.image.isNull()) {
            DrawFrame(index);
            std::unique_lock<std::mutex> lock(m_mutex);
            // A delay of 20 waits 200 ms and a delay of 3 waits 100 ms; wait_for returns true only
            // when it woke on the stop flag.
            if (m_stopped.wait_for(lock, std::chrono::milliseconds(FrameWaitMs(f.delay)), [this] { return m_bStop; }))
                return;
        }
        DisposeFrame(index);
        AdvanceFrame();
    }
}
