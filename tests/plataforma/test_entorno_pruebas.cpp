// What the test run hands every test besides the offscreen platform: the folder of its
// database server and the project's sources. A run pointed at a given server (a node of a
// cluster) reaches it through them, whatever the environment of whoever started the run.
#include "soporte/bd_prueba.h"

#include <QDir>

TEST(EntornoPruebas, EveryVariableOfTheRunReachesEachTest)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        GTEST_SKIP() << "run outside CTest";
    EXPECT_FALSE(qEnvironmentVariableIsEmpty("HIPICO_PRUEBA_BD"));
    EXPECT_EQ(QDir(qEnvironmentVariable("HIPICO_PRUEBA_BD")), QDir(servidor_prueba::carpeta()));
    EXPECT_EQ(QDir(qEnvironmentVariable("HIPICO_FUENTES")), QDir(servidor_prueba::fuentes()));
}
