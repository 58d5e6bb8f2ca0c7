// The room scripts of the prologue, the map, the jungle, the laboratory and Area 51.
#pragma once

// Each struct holds one room's build functions, all static, so no instance carries any state. The
// caption card, the map and the pier open InitTasks with BeginRoom and add nothing when it hands
// back no scene.
struct ZQ_CuartoLeyendaTasks {
    static void InitTasks();
};
struct ZQ_CuartoInicioTasks {
    static constexpr int Test = 10;
    static void InitTasks();
    static void InitAnswers();
    static void InitBlocksInicio();
};
struct ZQ_CuartoMuelleTasks {
    static void InitTasks();
    static void InitAnswers();
};
struct ZQ_CuartoAnacondaTasks {
    static void InitTasks();
};
struct ZQ_CuartoAfueraLaboratorioTasks {
    static void InitTasks();
};
struct ZQ_CuartoLaboratorioTasks {
    static void InitTasks();
};
struct ZQ_CuartoArea51Tasks {
    static void InitTasks();
};
struct ZQ_CuartoHangar51Tasks {
    static void InitTasks();
};
struct ZQ_CuartoMapaTasks {
    static void InitTasks();
};
