#include "macuare/combinacion.h"

#include <gtest/gtest.h>

using macuare::Patas;

TEST(Combinacion, CadaPataOcupaDosCifras)
{
    struct Caso
    {
        Patas patas;
        qint64 clave;
    };
    const Caso casos[] = {
        {{1, 12, 3, 4, 5, 6, 0}, 1'12'03'04'05'06'00},
        {{11, 2, 3, 4, 5, 6, 0}, 11'02'03'04'05'06'00},
        {{3, 11, 5, 2, 9, 1, 0}, 3'11'05'02'09'01'00},
        {{3, 11, 5, 2, 9, 1, 7}, 3'11'05'02'09'01'07},
        {{99, 99, 99, 99, 99, 99, 99}, 99'99'99'99'99'99'99},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(macuare::claveCombinacion(c.patas), c.clave);
        EXPECT_EQ(macuare::patasDeClave(c.clave), c.patas);
    }
}

TEST(Combinacion, PatasUnoDoceYOnceDosSonCombinacionesDistintas)
{
    const auto a = macuare::claveCombinacion({1, 12, 1, 1, 1, 1, 1});
    const auto b = macuare::claveCombinacion({11, 2, 1, 1, 1, 1, 1});
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
}

TEST(Combinacion, PataFueraDeRangoNoTieneClave)
{
    EXPECT_FALSE(macuare::claveCombinacion({100, 1, 1, 1, 1, 1, 0}));
    EXPECT_FALSE(macuare::claveCombinacion({1, 1, 1, 1, 1, -1, 0}));
    EXPECT_FALSE(macuare::patasDeClave(-1));
    EXPECT_FALSE(macuare::patasDeClave(100'000'000'000'000));
}

TEST(Combinacion, TextoMuestraLaSeptimaSoloSiHay)
{
    EXPECT_EQ(macuare::textoCombinacion({3, 11, 5, 2, 9, 1, 0}), QStringLiteral("3-11-5-2-9-1"));
    EXPECT_EQ(macuare::textoCombinacion({3, 11, 5, 2, 9, 1, 4}),
              QStringLiteral("3-11-5-2-9-1-4"));
}
