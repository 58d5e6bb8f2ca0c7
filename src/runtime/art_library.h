// The art library: symbols, shared shapes and sounds read from the JSON art files (the format
// is described in docs/art-format.md), and the factory that makes clips from them by class name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/clip.h"
#include "runtime/timeline_def.h"

namespace rt {

struct FileContent;  // what one art file brings, before it goes into a library

struct SoundDef {
    std::string name;
    std::string file;
    double ms = 0;  // length
};

class Library : public SymbolFactory {
public:
    using ClassFactory = std::function<std::shared_ptr<Clip>()>;

    // One art file. A file with any error adds nothing; *error then names the file, the symbol
    // and what is wrong. fileName is only used in messages and SymbolDef::file.
    bool loadText(const std::string& fileName, const std::string& text, std::string* error);
    bool loadFile(const std::string& path, std::string* error);
    // Every *.json under dir (sub-folders too), in path order. Files that fail are skipped and
    // reported, one line each; the others stay loaded.
    bool loadDirectory(const std::string& dir, std::string* error);
    // After all files are in: placed symbols and frame sounds exist, and no symbol contains
    // itself (its instances would never end building). Lists every problem, one a line.
    bool validateReferences(std::string* error) const;

    const SymbolDef* findSymbol(const std::string& className) const override;
    // A fresh instance on frame 1: the registered class for the name, or a plain Clip.
    // nullptr when the library has no such symbol.
    std::shared_ptr<DisplayObject> create(const std::string& className) const override;
    std::shared_ptr<Clip> createClip(const std::string& className) const;

    // C++ clip classes (frame scripts, methods) for symbols of that class name.
    void registerClass(const std::string& className, ClassFactory make);
    bool hasRegisteredClass(const std::string& className) const;
    // Registers clip class T for the symbols of that class name, unless one is registered.
    template <class T>
    void registerClassOnce(const std::string& className) {
        if (!hasRegisteredClass(className))
            registerClass(className, [] { return std::make_shared<T>(); });
    }

    // Called with every clip the library makes, before its first frame is built and its first
    // frame script runs: a host adds frame scripts that depend on its own state there.
    using CreateHook = std::function<void(Clip&)>;
    void setCreateHook(CreateHook hook) { createHook_ = std::move(hook); }

    std::vector<std::string> symbolNames() const;  // sorted
    const std::vector<SoundDef>& sounds() const { return sounds_; }
    const SoundDef* findSound(const std::string& name) const;
    const std::vector<std::string>& files() const { return files_; }  // loaded, in load order

private:
    bool addContent(const std::string& fileName, FileContent& content, std::string* error);

    std::map<std::string, SymbolDef> symbols_;  // map nodes keep SymbolDef addresses stable
    std::vector<SoundDef> sounds_;
    std::vector<std::string> files_;
    std::map<std::string, ClassFactory> classes_;
    CreateHook createHook_;
};

}  // namespace rt
