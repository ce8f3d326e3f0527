/*
 * Produces each photo's JPEG bytes, encoding its full-size and preview image once and keeping them
 * in maps keyed by photo id, and decides by a random roll whether a full-size answer is spoiled.
 * One mutex guards both maps and the random engine, so any thread may call these methods.
 */
#include "tools/sample-gallery/SampleImages.h"
#include "tools/sample-gallery/Jpeg.h"

std::string CSampleImages::Cached(Cache& cache, int id, const std::function<std::string()>& encode) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = cache.find(id);
        if (it != cache.end())
            return *it->second;
    }
    // Encoded outside the lock; two threads may encode the same image, and the first one kept wins.
    auto bytes = std::make_shared<const std::string>(encode());
    std::lock_guard<std::mutex> lock(m_mutex);
    // emplace leaves the map unchanged when another thread stored this id first, so the bytes
    // returned are always the ones kept.
    return *cache.emplace(id, bytes).first->second;
}

std::string CSampleImages::Full(const SamplePhoto& photo) {
    return Cached(m_full, photo.id, [&] {
        return EncodeSampleJpeg(photo.width, photo.height, m_seed * 7919u + static_cast<uint32_t>(photo.id));
    });
}

std::string CSampleImages::Preview(const SamplePhoto& photo) {
    return Cached(m_previews, photo.id, [&] { return EncodeSampleJpeg(96, 72, static_cast<uint32_t>(photo.id), 70); });
}

bool CSampleImages::ServeFault(CHttpExchange& ex, const std::string& body) {
    double roll;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        roll = std::uniform_real_distribution<double>(0, 1)(m_random);
    }
    // The rates take consecutive bands of [0, 1): with errorRate 0.1 and resetRate 0.2, a roll of
    // 0.05 answers 503, and a roll of 0.2 (0.1 after this band) falls in the reset band.
    if (roll < m_faults.errorRate) {
        ex.Respond(503, "busy");
        return true;
    }
    roll -= m_faults.errorRate;
    if (roll < m_faults.resetRate || (roll -= m_faults.resetRate) < m_faults.stallRate) {
        const bool reset = roll < m_faults.resetRate;
        // Content-Length announces the whole body while only half of it follows, so the client
        // sees a short body.
        ex.Send("HTTP/1.0 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n");
        ex.Send(std::string_view(body).substr(0, body.size() / 2));
        if (reset)
            ex.Reset();
        else
            ex.Sleep(m_faults.stallMs);
        return true;
    }
    return false;
}
