// Voices: a talking head made of separate clips (eyes, mouth, two arms and an extra clip) that
// says spoken lines. A line is a library sound named after its id and a list of lip-sync
// points (sound positions in ms); the mouth plays on the even segments between the points and
// rests on its first frame on the odd ones. While a line plays the arms and the extra clip make
// random gestures that fall into step now and then, and the eyes blink at random intervals.
// A voice processes its clips only while started. A line id the voice does not have, or a line
// whose sound is missing, is logged and ends at once, so a dialog never waits on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/clip.h"
#include "runtime/sound.h"

class objVoice;
class objTask;

// One random animation of one clip: it waits, plays its clip through once, and waits again.
class objGesture {
public:
    static constexpr int RUNNING = 100;
    static constexpr int STOPPED = 101;
    objGesture(objVoice* voice, bool isArm = true) : padre(voice), IsBrazo(isArm) {}
    objVoice* padre = nullptr;
    int SerialIndex = 0;
    rt::Clip* mc = nullptr;
    bool IsBrazo = true;
    int State = STOPPED;
    int CurFrames = 0, WaitFrames = 0;
    int MinWaitFrames = 20, MaxWaitFrames = 0;
    void Start(rt::Clip* clip, int minimum, int extra);
    void Stop() { State = STOPPED; }
    void Process();
    // The next wait: minimum + 1 to minimum + extra frames.
    void NewWait();
};

// One spoken line of a voice.
class objDialog {
public:
    static constexpr int TALKING = 101;
    static constexpr int ENDING = 102;
    static constexpr int FINISHED = 103;
    // The points get a 0 in front: segment k runs from point k to point k + 1.
    objDialog(std::string id, std::vector<double> points, bool expression = true);
    std::string ID;
    std::vector<double> Points;
    bool Expression = true;
    int State = FINISHED;
    int PointIndex = 0;
    int MovieState = 1;  // 1 the mouth plays, 0 it rests
    int Delay = 0, CurDelay = 0;
    objVoice* padre = nullptr;
    int SerialIndex = 0;
    void Start();
    void StopMouth();
    void Process();
};

class objVoice {
public:
    static constexpr int STOPPED = 100;
    static constexpr int STARTED = 101;
    // Makes the four gestures (eyes, right arm, left arm, extra) in the engine's registry.
    objVoice();
    int SerialIndex = 0;
    int State = STOPPED;
    // A task finished when the current line is over or is quit (none in this game's rooms).
    objTask* Task = nullptr;
    bool AutoStart = true;
    bool CheckMovies = true;
    bool AnimateArms = true;
    std::string movOjos_Target, movBoca_Target, movBDer_Target, movBIzq_Target, movAux_Target;
    rt::Clip* movOjos = nullptr;
    rt::Clip* movBoca = nullptr;
    rt::Clip* movBDer = nullptr;
    rt::Clip* movBIzq = nullptr;
    rt::Clip* movAux = nullptr;
    std::vector<objDialog*> Dialogs;  // the voice's lines, in the order added
    int nDialogs() const { return static_cast<int>(Dialogs.size()); }
    objDialog* CurDialog = nullptr;
    std::string CurSound, CurIDSound;
    std::shared_ptr<rt::SoundChannel> SoundChannel;
    bool PlayingSound = false;
    double CurSoundPosition = 0;
    double SoundLastPosition = -1;  // -1: none kept
    bool objSound_Ready = false;
    bool swFrameDelay = false;
    // Arm synchronisation.
    int SincroBrazoCounter = 2, CurSincroBrazoCounter = 0;
    bool InSincroBrazo = false;
    int WaitBrazoCounter = 50, CurBrazoCounter = 0;
    objGesture* GestoOjo = nullptr;
    objGesture* GestoBDer = nullptr;
    objGesture* GestoBIzq = nullptr;
    objGesture* GestoAux = nullptr;

    // The clips' paths below the root: eyes, mouth, right arm, left arm, extra clip.
    void SetMovies(const std::string& eyes, const std::string& mouth,
                   const std::string& rightArm = "", const std::string& leftArm = "",
                   const std::string& extra = "");
    objDialog* AddDialog(const std::string& id, const std::vector<double>& points,
                         bool expression = true);
    objDialog* GetDialog(const std::string& id) const;
    void Start();
    void Stop();
    // Says a line; `delay` frames pass after its sound before the line is finished.
    void Say(const std::string& id, int delay);
    void QuitDialog();
    void Pause();
    void Restart();
    void Process();
    // The playing sound's position in ms (0 without a channel).
    double ChannelPosition() const;

private:
    void ResolveMovies();
    void EndDialog();
    void OnSoundComplete();
};

// The head refresh of every frame: talking items' heads and the characters of the current
// (and a still visible previous) scene show their expression labels.
namespace ui {
void PauseVoices();
void RestartVoices();
}  // namespace ui
