// The file name a server gives in its answer's Content-Disposition header.
#include "net/HttpClient.h"
#include "net/Url.h"

#include <cctype>
#include <string>

// Looks up filename*= first and uses it only when it starts with UTF-8'' (either case) and has
// more after those seven characters; that rest is percent-decoded, and otherwise filename= is
// used. For example `attachment; filename="a/b.txt"` gives "b.txt".
std::string DispositionFileName(const std::string& value) {
    std::string name;
    const auto param = [&](const std::string& key) -> std::string {
        for (size_t p = value.find(key); p != std::string::npos; p = value.find(key, p + 1)) {
            // A key counts only at the start or after ';' or a space, so "xfilename=" is skipped
            // and the search goes on.
            if (p > 0 && value[p - 1] != ';' && value[p - 1] != ' ')
                continue;
            size_t b = p + key.size();
            if (b < value.size() && value[b] == '"') {
                const size_t e = value.find('"', b + 1);
                return value.substr(b + 1, e == std::string::npos ? std::string::npos : e - b - 1);
            }
            return value.substr(b, value.find(';', b) == std::string::npos ? std::string::npos : value.find(';', b) - b);
        }
        return std::string();
    };
    const std::string extended = param("filename*=");
    if (extended.size() > 7 && (extended.compare(0, 7, "UTF-8''") == 0 || extended.compare(0, 7, "utf-8''") == 0)) {
        name = PercentDecode(std::string_view(extended).substr(7));
    } else {
        name = param("filename=");
    }
    // Only the last path part is kept, so a name cannot point into other directories; a name over
    // 255 bytes gives "".
    const size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    return name.size() > 255 ? std::string() : name;
}
