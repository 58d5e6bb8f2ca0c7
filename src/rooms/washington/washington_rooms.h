// The room scripts of Washington.
#pragma once

// Groups static entry points by room, so a room is set up by calling its InitTasks without making
// any object; two of the rooms declare a separate InitAnswers beside it.
struct ZQ_CuartoParqueTasks {
    static void InitTasks();
};
struct ZQ_CuartoParque2Tasks {
    static void InitTasks();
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
    static void InitAnswers();
    static inline int Test = 10;
};
struct ZQ_CuartoFachadaBancoTasks {
    static void InitTasks();
    static void InitBlocksFachadaBanco();
    static void InitAnswers();
    static inline int Test = 10;
};
