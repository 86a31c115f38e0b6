#include "read/banks/BankLayouts.h"

#include <array>

namespace relvo {

std::span<const ColumnLayout* const> bankLayouts() {
    static const std::array kLayouts = {
        &banquePostaleTabLayout(),
        &banquePostaleCsvLayout(),
        &banquePostaleCsvFrancsLayout(),
        &societeGeneraleLayout(),
        &societeGenerale2019Layout(),
        &bnpParibasLayout(),
        &creditAgricoleLayout(),
        &creditAgricoleValueDateLayout(),
        &creditMutuelLayout(),
        &creditMutuelAmountLayout(),
        &cicCommaLayout(),
        &caisseEpargneOldLayout(),
        &caisseEpargne2017Layout(),
        &bpceLayout(),
        &bpceProLayout(),
        &banquePopulaireOldLayout(),
        &boursorama2019Layout(),
        &boursorama2022Layout(),
        &boursoramaLayout(),
        &fortuneoLayout(),
        &ingLayout(),
        &n26FrenchLayout(),
        &n26FrenchWithCategoryLayout(),
        &n26EnglishLayout(),
        &n26EnglishWithCategoryLayout(),
        &n26Layout(),
        &revolutLayout(),
        &revolutFrenchLayout(),
        &qontoLayout(),
        &qontoFrenchLayout(),
        &shineLayout(),
    };
    return kLayouts;
}

}  // namespace relvo
