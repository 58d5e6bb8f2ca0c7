// The room scripts of the mothership and the return to Earth.
#pragma once

struct ZQ_CuartoEspacioTasks {
    static void InitTasks();
};
struct ZQ_CuartoNaveNodrizaTasks {
    static void InitTasks();
};
struct ZQ_CuartoPrevioFortachonTasks {
    static void InitTasks();
};
struct ZQ_CuartoFortachonTasks {
    static void InitTasks();
};
struct ZQ_CuartoTvTasks {
    static void InitTasks();
};
struct ZQ_CuartoEstatuaTasks {
    static void InitTasks();
};
struct ZQ_CuartoVentilacionTasks {
    static void InitTasks();
};
struct ZQ_CuartoPilotTasks {
    static void InitTasks();
};
struct ZQ_CuartoLandingTasks {
    static void InitTasks();
};
struct ZQ_CuartoReturnEarthTasks {
    static void InitTasks();
};
