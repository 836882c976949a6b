#include "engine/storage/JsonReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace engine {

int JsonReader::NestingDepth(std::string_view text, int stopAt) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest && (deepest = depth) > stopAt) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> JsonReader::Parse(std::string_view text, const Limits& limits, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<nlohmann::json> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (text.size() > limits.maxBytes) return fail("larger than " + std::to_string(limits.maxBytes) + " bytes");
    if (NestingDepth(text, limits.maxDepth) > limits.maxDepth)
        return fail("nested deeper than " + std::to_string(limits.maxDepth) + " levels");
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) { return fail(e.what()); }
}

std::optional<nlohmann::json> JsonReader::ReadFile(const std::string& path, const Limits& limits, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<nlohmann::json> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(std::string("cannot open: ") + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }
    if (static_cast<unsigned long long>(st.st_size) > limits.maxBytes) {
        ::close(fd);
        return fail("larger than " + std::to_string(limits.maxBytes) + " bytes");
    }
    // Read one byte past the cap, so a file that grows meanwhile is refused too.
    std::string text(static_cast<size_t>(st.st_size) + 1, '\0');
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return fail(std::string("cannot read: ") + std::strerror(errno));
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    text.resize(done);
    return Parse(text, limits, error);
}

nlohmann::json JsonReader::ReadAsset(const std::string& path, const Limits& limits) {
    std::string why;
    auto doc = ReadFile(path, limits, &why);
    if (!doc) throw std::runtime_error(path + ": " + why);
    return std::move(*doc);
}

}  // namespace engine
