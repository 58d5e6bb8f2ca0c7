// The clips of the loading screen: the preloader, its loading text and the maker's link.
#pragma once

#include <optional>

#include "runtime/clip.h"

// Counts the loaded bytes and moves the main timeline to frame 2 once the game is loaded and
// frame 1 has finished. Two frames that loop: progress on one, the check on the other.
class mcPreloader_1 : public rt::Clip {
public:
    mcPreloader_1();
    void UpdateProgress();
    void CheckLoaded();
    void OnLoadComplete();

    std::optional<int> Porcentaje;
    bool CompleteListenerAdded = false;
    int SizelessFrames = 0;
};

// The "loading" text, one frame per language. Its first frame shows before the main timeline's
// first frame has chosen the language: it then stays hidden and shows the language's frame as
// soon as there is one.
class mcLoaderTextQuenna_3 : public rt::Clip {
public:
    mcLoaderTextQuenna_3();
    void ShowLanguage();
};

// The captions of the loading screen's titles (its subtitle) show the chosen language; called
// once the main timeline's first frame has chosen it.
void ShowPreloaderCaptions(rt::Clip& root);

// The link to the maker's site.
class mcTarvoGamesLink_5 : public rt::Clip {
public:
    mcTarvoGamesLink_5();
};
