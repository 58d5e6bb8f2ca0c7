// The room scripts of Washington.
#pragma once

struct ZQ_CuartoParqueTasks {
    static void InitTasks();
    static void InitAnswers();
};
struct ZQ_CuartoParque2Tasks {
    static void InitTasks();
    static void InitAnswers();
};
struct ZQ_CuartoFachadaOvalTasks {
    static void InitTasks();
};
struct ZQ_CuartoPasadizoTasks {
    static void InitTasks();
};
struct ZQ_CuartoOvalTasks {
    static void InitTasks();
};
struct ZQ_CuartoCallejonTasks {
    static void InitTasks();
};
struct ZQ_CuartoFachadaBancoTasks {
    static void InitTasks();
};
