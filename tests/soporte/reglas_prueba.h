/*
 * Gives tests of a dividend rule editor their shared expectations. One table ties each control to
 * a rule column, a text typed or chosen, the text stored and the text shown afterwards, so a test
 * can loop over it for entry, saving and loading alike. The helper blanks what lies outside the
 * rule columns, which lets two rule sets be compared whole even when their keys or quotas differ.
 */
#pragma once

#include "core/reglas_dividendo.h"

// A rule set without its key, quota, `condicionado` and `veces_mc`: what tests compare when
// only the 60 rule columns matter.
inline dividendos::ReglasDividendo soloReglas(dividendos::ReglasDividendo r)
{
    // The argument came in by value, so this blanks a copy and the caller's rule set keeps its key
    // and quota. Both sides of a comparison have to pass through here, or the blanked members
    // differ.
    r.ch.clear();
    r.id_hipodromo = 0;
    r.condicionado = 0;
    r.veces_mc = 0;
    r.cupo = {};
    return r;
}

// The texts an editor shows and what they store: every box, list and key of a rule set.
struct CampoEditor
{
    // `control` carries the index for members of a control array, as in "Text_datos_ganadores(3)".
    // `guardado` is the stored value written as text with a decimal point, while `mostrado` is
    // what the control shows for that value and can differ from `tecleado`.
    const char *control;
    const char *columna;
    const char *tecleado;
    const char *guardado;
    const char *mostrado;
};

// A typed comma or point both store a point and show a comma: "4.25" stores "4.25" and shows
// "4,25". Numbers lose padding and trailing text, so "005" becomes "5" and "2,25x" becomes "2.25".
// In the two-way lists "Fijo" stores 0, and the match is case-sensitive: "fijo" stores 1 and shows
// "+ Casa". The last row, `cupo`, is a member that soloReglas() empties, so it needs a check of
// its own.
inline constexpr CampoEditor kCampos[] = {
    {"Text_datos_ganadores(0)", "rango1", "1", "1", "1"},
    {"Text_datos_ganadores(1)", "rango2", "2,5", "2.5", "2,5"},
    {"Text_datos_ganadores(2)", "valor_r1", "3,50", "3.5", "3,5"},
    {"Text_datos_ganadores(3)", "rango3", "4.25", "4.25", "4,25"},
    {"Text_datos_ganadores(4)", "rango4", "005", "5", "5"},
    {"Text_datos_ganadores(5)", "valor_r2", "6", "6", "6"},
    {"Text_datos_ganadores(6)", "rango5", "7", "7", "7"},
    {"Text_datos_ganadores(7)", "rango6", "8", "8", "8"},
    {"Text_datos_ganadores(8)", "valor_r3", "9", "9", "9"},
    {"Text_datos_ganadores(9)", "rango7", "10", "10", "10"},
    {"Text_datos_ganadores(10)", "rango8", "11", "11", "11"},
    {"Text_datos_ganadores(11)", "valor_r4", "0,5", "0.5", "0,5"},
    {"Text_datos_ganadores(12)", "rango9", "13", "13", "13"},
    {"Text_datos_ganadores(13)", "rango10", "1400", "1400", "1400"},
    {"Text_datos_ganadores(14)", "valor_r5", "", "0", "0"},
    {"Text_datos_ganadores(15)", "empate1", "0", "0", "0"},
    {"Text_datos_ganadores(16)", "empate2", "1,5", "1.5", "1,5"},
    {"Text_datos_ganadores(17)", "empate3", "17", "17", "17"},
    {"Text_datos_ganadores(18)", "empate4", "18", "18", "18"},
    {"Text_datos_ganadores(19)", "empate5", "-2", "-2", "-2"},
    {"Text_datos_ganadores(20)", "empate", "2,25x", "2.25", "2,25"},
    {"Text_datos_ganadores(21)", "4cabr1", "21", "21", "21"},
    {"Text_datos_ganadores(22)", "4cabr2", "22", "22", "22"},
    {"Text_datos_ganadores(23)", "4cabvr1", "23", "23", "23"},
    {"Text_datos_ganadores(24)", "4cabr3", "24", "24", "24"},
    {"Text_datos_ganadores(25)", "4cabr4", "25", "25", "25"},
    {"Text_datos_ganadores(26)", "4cabvr2", "-1", "-1", "-1"},
    {"Text_datos_ganadores(27)", "5cabr1", "27", "27", "27"},
    {"Text_datos_ganadores(28)", "5cabr2", "28", "28", "28"},
    {"Text_datos_ganadores(29)", "5cabvr1", "-1", "-1", "-1"},
    {"Text_datos_ganadores(30)", "5cabr3", "30", "30", "30"},
    {"Text_datos_ganadores(31)", "5cabr4", "31", "31", "31"},
    {"Text_datos_ganadores(32)", "5cabvr2", "-1", "-1", "-1"},
    {"Text_datos_ganadores(33)", "6cabr1", "33", "33", "33"},
    {"Text_datos_ganadores(34)", "6cabr2", "34", "34", "34"},
    {"Text_datos_ganadores(35)", "6cabvr1", "35", "35", "35"},
    {"Text_datos_ganadores(36)", "6cabr3", "36", "36", "36"},
    {"Text_datos_ganadores(37)", "6cabr4", "37", "37", "37"},
    {"Text_datos_ganadores(38)", "6cabvr2", "38", "38", "38"},
    {"Text_datos_ganadores(39)", "7cabr1", "39", "39", "39"},
    {"Text_datos_ganadores(40)", "7cabr2", "40", "40", "40"},
    {"Text_datos_ganadores(41)", "7cabvr1", "41", "41", "41"},
    {"Text_datos_ganadores(42)", "7cabr3", "42", "42", "42"},
    {"Text_datos_ganadores(43)", "7cabr4", "43", "43", "43"},
    {"Text_datos_ganadores(44)", "7cabvr2", "44,75", "44.75", "44,75"},
    {"Combo_TipoDiv1", "opciondiv1", "Fijo", "0", "Fijo"},
    {"Combo_TipoDiv2", "opciondiv2", "+ Casa", "1", "+ Casa"},
    {"Combo_TipoDiv3", "opciondiv3", "", "1", "+ Casa"},
    {"Combo_TipoDiv4", "opciondiv4", "fijo", "1", "+ Casa"},
    {"Combo22", "4cabop1", "Fijo", "0", "Fijo"},
    {"Combo23", "4cabop2", "+ Casa", "1", "+ Casa"},
    {"Combo24", "5cabop1", "+ Casa", "1", "+ Casa"},
    {"Combo25", "5cabop2", "Fijo", "0", "Fijo"},
    {"Combo26", "6cabop1", "Fijo", "0", "Fijo"},
    {"Combo27", "6cabop2", "+ Casa", "1", "+ Casa"},
    {"Combo28", "7cabop1", "+ Casa", "1", "+ Casa"},
    {"Combo29", "7cabop2", "Fijo", "0", "Fijo"},
    {"ComboEmpateMin", "empatemin", "General + Minimo", "3", "General + Minimo"},
    {"Combo_Rangos", "rangos", "3", "3", "3"},
    {"Text_topefavorito", "topefavorito", "45,5", "45.5", "45,5"},
    {"Text_Cupo", "cupo", "150", "150", "150"},
};
