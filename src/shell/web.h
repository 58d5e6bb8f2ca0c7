// Opening web addresses in the browser, through the host's page.
#pragma once

#include <string>

class Web {
public:
    Web() = delete;
    // Opens url in the named window ("_blank" a new one, "_parent" the hosting page, "_level0"
    // the game reloaded). Only http(s) addresses are opened; the game's own address may also
    // go to "_parent" or "_level0". Refusals are logged, navigation failures ignored.
    static void getURL(const std::string& url, const std::string& window = "_blank");
};
