#include "shell/web.h"

#include "runtime/services.h"
#include "shell/main.h"

void Web::getURL(const std::string& url, const std::string& window) {
    if (url.empty()) {
        Main::WriteLog("getURL: direccion vacia, no se abre ninguna ventana");
        return;
    }
    rt::PageBridge* page = Main::Host().page;
    if (!page) return;
    const std::string target = window.empty() ? "_blank" : window;
    // The game's own address may be local; it is only ever reopened in place.
    const bool ownAddress =
        (target == "_level0" || target == "_parent") && url == page->loadedFrom();
    if (!ownAddress && !rt::isOpenableAddress(url)) {
        Main::WriteLog("getURL: direccion rechazada: " + url);
        return;
    }
    page->openAddress(url, target);
}
