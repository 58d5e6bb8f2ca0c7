// The page bridge: the game's page functions and the addresses it opens, answered from the
// page's address and the browser's languages.
#include <cctype>
#include <cstdio>

#include "host/web/web_host.h"

namespace web {

namespace {

// ---- Languages

// The nine language names of the game, and the browser language codes that pick them.
struct LanguageName {
    const char* name;
    const char* code;
};
constexpr LanguageName kLanguages[] = {
    {"Spanish", "es"},  {"English", "en"}, {"Portugues", "pt"}, {"Frances", "fr"}, {"Aleman", "de"},
    {"Italiano", "it"}, {"Ruso", "ru"},    {"Chino", "zh"},     {"Japones", "ja"},
};

std::optional<std::string> knownLanguage(const std::string& name) {
    for (const auto& l : kLanguages)
        if (name == l.name) return std::string(l.name);
    return std::nullopt;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::optional<std::string> languageOfCode(const std::string& code) {
    const std::string c = lower(code.substr(0, 2));
    if (code.size() > 2 && std::isalpha(static_cast<unsigned char>(code[2]))) return std::nullopt;
    for (const auto& l : kLanguages)
        if (c == l.code) return std::string(l.name);
    return std::nullopt;
}

// "de-AT,en-US,en" -> "Aleman": the first listed language the game has.
std::optional<std::string> languageOfBrowser(const std::string& list) {
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        if (auto l = languageOfCode(list.substr(start, end - start))) return l;
        start = end + 1;
    }
    return std::nullopt;
}

// The language a game page address is for: its "Language" parameter when it names one, else the
// two-letter code of a page named like "..._es.html".
std::optional<std::string> languageOfPageAddress(const std::string& url) {
    const std::string key = "Language=";
    size_t at = url.find(key);
    if (at != std::string::npos) {
        size_t end = url.find_first_of("&#", at);
        if (auto l = knownLanguage(url.substr(at + key.size(), end == std::string::npos
                                                                   ? std::string::npos
                                                                   : end - at - key.size())))
            return l;
    }
    size_t dot = url.rfind(".htm");
    if (dot != std::string::npos && dot >= 3 && url[dot - 3] == '_')
        return languageOfCode(url.substr(dot - 2, 2));
    return std::nullopt;
}

}  // namespace

std::optional<std::string> BrowserPage::call(const std::string& function,
                                             const std::vector<std::string>&) {
    if (function == "GetLanguage") {
        if (auto p = parameter("Language"))
            if (auto l = knownLanguage(*p)) return l;
        if (auto list = takeString(js_browser_languages())) return languageOfBrowser(*list);
        return std::nullopt;
    }
    if (function == "GetTimeEn") {
        const double ms = js_time_en();
        if (!std::isfinite(ms) || ms < 0) return std::string("0");
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", std::floor(ms));
        return std::string(buf);
    }
    if (function == "SaveTimeEn") {
        if (!js_save_time_en()) return std::nullopt;
        return std::string();
    }
    // Play begins, from the player's press: on a phone the page asks the browser for the
    // whole screen in landscape (what it refuses is only logged).
    if (function == "RequestPlayScreen") {
        js_request_play_screen();
        return std::string();
    }
    return std::nullopt;
}

void BrowserPage::openAddress(const std::string& url, const std::string& window) {
    if (window == "_blank") {
        if (rt::isOpenableAddress(url))
            js_open_new_tab(url.c_str());
        else
            log(1, "not opening \"" + url + "\": only http and https addresses open");
        return;
    }
    if (window == "_parent") {
        // Our own page in the language that address is for; the page itself stays ours.
        auto lang = languageOfPageAddress(url);
        if (!lang)
            if (auto p = parameter("Language")) lang = knownLanguage(*p);
        js_open_game_page(lang ? lang->c_str() : "");
        return;
    }
    if (window == "_level0") {
        js_reload();
        return;
    }
    log(1, "not opening \"" + url + "\" in unknown window \"" + window + "\"");
}

}  // namespace web
