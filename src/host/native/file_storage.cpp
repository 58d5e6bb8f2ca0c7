/*
 * Keeps each record as a file whose name is encoded from the record's name. The reading, sizing,
 * removing and storing methods all get their path from pathFor, where an empty path means the name
 * cannot be a file, and they stop on it before touching the disk. A missing record is a normal,
 * silent result, while a failed open, read or write goes to reportProblem. Storing writes a
 * temporary file first and renames it, so a reader finds either the old record or the new one.
 */
#include "host/native/file_storage.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "runtime/diagnostics.h"

using rt::reportProblem;

namespace fs = std::filesystem;

namespace headless {

namespace {

// Leaves room for the temp suffix within the usual 255-byte limit of a file name.
constexpr std::size_t kMaxFileName = 240;

bool plainByte(unsigned char c) {
    // The ranges are spelled out so the result does not depend on the locale; a change here would
    // give existing records other file names.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Windows opens a device for these whatever the extension.
bool deviceName(const std::string& name) {
    std::string base;
    for (char c : name) {
        // Only the part before the first dot counts, so "NUL.tar.gz" is tested as "nul".
        if (c == '.') break;
        base += lower(c);
    }
    if (base == "con" || base == "prn" || base == "aux" || base == "nul") return true;
    // Exactly four characters: "com1" is a device, "com10" is not.
    return base.size() == 4 && (base.compare(0, 3, "com") == 0 || base.compare(0, 3, "lpt") == 0) &&
           base[3] >= '0' && base[3] <= '9';
}

void appendEscape(std::string& out, unsigned char c) {
    static const char hex[] = "0123456789ABCDEF";
    out += '%';
    // An unsigned byte keeps both indexes within 0 to 15; '/' is 0x2F and becomes "%2F".
    out += hex[c >> 4];
    out += hex[c & 15];
}

}  // namespace

std::string FileStorage::fileNameFor(const std::string& name) {
    // A lone '%' is never produced by an escape, so the empty name cannot collide.
    if (name.empty()) return "%";
    // Escaping the first letter is enough to break a device name: "nul.txt" becomes "%6Eul.txt".
    const bool device = deviceName(name);
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // Leading dots hide files and make "." and ".."; Windows drops trailing ones.
        const bool edgeDot = c == '.' && (i == 0 || i + 1 == name.size());
        if (!plainByte(c) || edgeDot || (device && i == 0))
            appendEscape(out, c);
        else
            out += static_cast<char>(c);
        // Tested on the encoded length, where an escaped byte counts three: 80 slashes make 240
        // and fit, 81 give the empty result.
        if (out.size() > kMaxFileName) return "";
    }
    return out;
}

FileStorage::FileStorage(std::string dir) : dir_(std::move(dir)) {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) reportProblem("storage: cannot create " + dir_ + ": " + ec.message());
}

std::string FileStorage::pathFor(const std::string& name) const {
    const std::string file = fileNameFor(name);
    // Joining an empty name would give the directory itself, so the failure is passed on as an
    // empty path.
    if (file.empty()) return "";
    return (fs::path(dir_) / file).string();
}

std::optional<std::string> FileStorage::read(const std::string& name) {
    const std::string path = pathFor(name);
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return std::nullopt;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        reportProblem("storage: cannot open " + path);
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    // The error flag has to be read before fclose, after which f may no longer be used. It tells a
    // broken read from the plain end of the file.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        reportProblem("storage: cannot read " + path);
        return std::nullopt;
    }
    return text;
}

std::size_t FileStorage::storedSize(const std::string& name) {
    const std::string path = pathFor(name);
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return 0;
    const auto size = fs::file_size(path, ec);
    // 0 stands for a missing record, an empty one and a failed query alike.
    return ec ? 0 : static_cast<std::size_t>(size);
}

bool FileStorage::remove(const std::string& name) {
    const std::string path = pathFor(name);
    std::error_code ec;
    // The test for a regular file keeps a directory of that name from being removed.
    if (path.empty() || !fs::is_regular_file(path, ec)) return false;
    return fs::remove(path, ec);
}

bool FileStorage::store(const std::string& name, const std::string& text, std::size_t) {
    const std::string path = pathFor(name);
    if (path.empty()) {
        reportProblem("storage: record name too long for a file (" + std::to_string(name.size()) +
                      " bytes)");
        return false;
    }
    std::error_code ec;
    fs::create_directories(dir_, ec);  // a failure here shows at the open below
    // Written beside the record and renamed over it, so a failure keeps the old record whole.
    const std::string temp = path + kTempSuffix;
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        reportProblem("storage: cannot write " + temp);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The call stands before `&& ok`, here and in the next line, so the file is flushed and closed
    // even after a short write.
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok) {
        // Renamed only after the close, since Windows may refuse to rename a file that is still
        // open.
        fs::rename(temp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        reportProblem("storage: cannot store " + path);
        // What is left of the temporary file goes; the record itself has not been touched.
        fs::remove(temp, ec);
    }
    return ok;
}

}  // namespace headless
