// The words of the history file that its writer and its reader (the analysis) share.
#pragma once

#include <string_view>

#include "state/game_state.h"
#include "text/cp437.h"

namespace tombi {

// The rounds 1 to 10 by name, as the file begins each ("Elsô kör...").
inline constexpr Array1<std::string_view, roundCount> roundNames{{{
    "Elsô"_cp,
    "Második"_cp,
    "Harmadik"_cp,
    "Negyedik"_cp,
    "Ötödik"_cp,
    "Hatodik"_cp,
    "Hetedik"_cp,
    "Nyolcadik"_cp,
    "Kilencedik"_cp,
    "Utolsó"_cp,
}}};

// How many dice of the face a number row's score stands for, 1 to 5 ("két hatost").
inline constexpr Array1<std::string_view, diceCount> countWords{{{
    "egy"_cp,
    "két"_cp,
    "három"_cp,
    "négy"_cp,
    "öt"_cp,
}}};

}  // namespace tombi
