#pragma once
// The sample gallery's images: each photo's full-size JPEG and its small preview, encoded once and
// kept, and the faults a full-size answer may be served with (a 503, a reset or a stall mid-body).
// Any thread.

#include "tools/minihttp/MiniHttpServer.h"
#include "tools/sample-gallery/Catalog.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>

struct SampleFaults {
    int latencyMs = 0;      // before every answer
    double resetRate = 0;   // of full-size photo requests: reset mid-body
    double stallRate = 0;   // ... stall for stallMs mid-body
    int stallMs = 3000;
    double errorRate = 0;   // ... answer 503
    bool everywhere = false; // the rates apply to pages too
    bool rateLimit = false;  // more than 3 store requests at once draw 429 with Retry-After
};

class CSampleImages {
public:
    // faults: read at every answer (the gallery's own, which may change before it starts).
    CSampleImages(uint32_t seed, const SampleFaults& faults) : m_seed(seed), m_faults(faults), m_random(seed) {}
    std::string Full(const SamplePhoto& photo);
    std::string Preview(const SamplePhoto& photo);
    // Rolls for a fault by the faults' rates; true when the answer was a fault (then nothing else is sent).
    bool ServeFault(CHttpExchange& ex, const std::string& body);

private:
    using Cache = std::map<int, std::shared_ptr<const std::string>>;
    std::string Cached(Cache& cache, int id, const std::function<std::string()>& encode);
    const uint32_t m_seed;
    const SampleFaults& m_faults;
    std::mutex m_mutex;
    std::mt19937 m_random;
    Cache m_full, m_previews;
};
