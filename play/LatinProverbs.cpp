/*
 * Keeps the proverb pairs in one constant table and hands out either half of a pair by its number
 * from 1. The table's size is fixed by kCount, so rows and count must change together: a surplus
 * row fails to compile, and a missing one leaves null pointers at the end.
 */
#include "play/LatinProverbs.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

// Pair k (from 1): the loss text and the win text.
constexpr std::array<std::pair<const char*, const char*>, LatinProverbs::kCount> kPairs = {{
    {"LABOR ET PATIENTIA OMNIA VINCUNT.", "GLORIA VICTORIBUS."},
    {"NATURA EST SEMPER INVICTA.", "IBI SEMPER VICTORIA, UBI CONCORDIA EST."},
    {"PATIENTIA PATITUR OMNIA.", "IN HOC SIGNO VINCES."},
    {"AUT VINCERE, AUT MORI.", "DEVICTUS BENEFICIO."},
    {"SI VIS VINCERE, DISCE PATI.", "BENE VINCIT, QUI SE VINCIT IN VICTORIA."},
    {"VAE VICTIS.", "SCIENTIA VINCES."},
    {"AMAT VICTORIA CURAM.", "VENI, VIDI, VICI."},
    {"ANTE VICTORIAM NE CANAS TRIUMHUM.", "VERITAS VINCIT."},
    {"NON OMNIS ERROR STULTITIA EST DICENDA.", "LITTERA SCRIPTA MANET."},
    {"ERRARE HUMANUM EST.", "SCIENTIA POTENTIA EST."},
    {"GUTTA CAVAT LAPIDEM.", "HISTORIA EST MAGISTRA VITA."},
    {"NOSCE TE IPSUM.", "COGITO ERGO SUM."},
    {"PER ASPERA AD ASTRA.", "OTIUM POST NEGOTIUM."},
    {"REPETITIO EST STUDIORUM.", "CITIUS, ALTIUS, FORTIUS."},
    {"SIC TRANSIT GLORIA MUNDI.", "FELIX, QUI POTUTI RERUM COGOSCERE CAUSAS."},
    {"TEMPORA MUTANTUR, ET NOS MURAMUR IN ILLIS.", "LABOR RECEDET, BENE FACTUM NON ABSCEDET."},
    {"VIVERE MILITATE EST.", "FORTES FORTUNA JUIAT."},
    {"DUM SPIRO, SPERO.", "FINIS CORONAT OPUS."},
    {"TERRA INCOGNITA.", "AMOR VINCIT OMNIA."},
    {"NEMO OMNIA POTEST SCIRE.", "DO UT DES."},
    {"FESTINA LENTE!", "CREDO, QUIA VERUM"},
    {"AD MELIORA TEMPORA.", "SIC ITUR AD ASTRA."},
}};

}  // namespace

// The number is checked before it becomes a row: 1 reads row 0, 22 reads row 21, while 0 and 23
// give "". The pointer refers to a string literal, so callers need not free it.
const char* LatinProverbs::LossText(int k) {
    return k >= 1 && k <= kCount ? kPairs[static_cast<std::size_t>(k - 1)].first : "";
}

// Follows the same numbering as LossText, so one k gives both halves of a pair.
const char* LatinProverbs::WinText(int k) {
    return k >= 1 && k <= kCount ? kPairs[static_cast<std::size_t>(k - 1)].second : "";
}
