// Local records as files in one directory, one file per record. Record names are data, so each
// is encoded into a plain file name that cannot leave the directory or name a device.
#pragma once

#include <string>

#include "runtime/storage.h"

namespace headless {

class FileStorage : public rt::LocalStorage {
public:
    // The directory is created when missing (also later, if it goes away).
    explicit FileStorage(std::string dir);

    std::optional<std::string> read(const std::string& name) override;
    std::size_t storedSize(const std::string& name) override;
    bool remove(const std::string& name) override;

    const std::string& dir() const { return dir_; }

    // Percent-encodes every byte outside [A-Za-z0-9._-], a leading '.', and the first letter of
    // a device name ("con", "nul.txt" ...); "" becomes "%". Empty when the name is too long to
    // be a file name. Different names always give different file names.
    static std::string fileNameFor(const std::string& name);
    // A write goes to this file first and is renamed over the record when complete; the '~' never
    // appears in a record's file name.
    static constexpr const char* kTempSuffix = "~tmp";

protected:
    bool store(const std::string& name, const std::string& text, std::size_t minimumSize) override;

private:
    std::string pathFor(const std::string& name) const;
    std::string dir_;
};

}  // namespace headless
