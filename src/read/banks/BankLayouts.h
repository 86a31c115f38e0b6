/*
 * Declares the full list of built-in bank layouts and one accessor per bank variant. Each accessor
 * returns a layout that lives for the whole program, so callers may keep the reference or pointer.
 */
#pragma once

#include <span>

#include "read/delimited/ColumnLayout.h"

namespace relvo {

// Every bank layout Relvo reads besides the bank's TAB export, read from its built-in format
// file; each one also by name.
std::span<const ColumnLayout* const> bankLayouts();

// Each accessor returns the single layout of one fixed name. When no built-in format has that
// name, the program ends on the accessor's first call instead of getting an empty result.
const ColumnLayout& banquePostaleTabLayout();
const ColumnLayout& banquePostaleCsvLayout();
const ColumnLayout& banquePostaleCsvFrancsLayout();
const ColumnLayout& societeGeneraleLayout();
const ColumnLayout& societeGenerale2019Layout();
const ColumnLayout& bnpParibasLayout();
const ColumnLayout& creditAgricoleLayout();
const ColumnLayout& creditAgricoleValueDateLayout();
const ColumnLayout& creditMutuelLayout();
const ColumnLayout& creditMutuelAmountLayout();
const ColumnLayout& cicCommaLayout();
const ColumnLayout& caisseEpargneOldLayout();
const ColumnLayout& caisseEpargne2017Layout();
const ColumnLayout& bpceLayout();
const ColumnLayout& bpceProLayout();
const ColumnLayout& banquePopulaireOldLayout();
const ColumnLayout& boursorama2019Layout();
const ColumnLayout& boursorama2022Layout();
const ColumnLayout& boursoramaLayout();
const ColumnLayout& fortuneoLayout();
const ColumnLayout& ingLayout();
const ColumnLayout& n26FrenchLayout();
const ColumnLayout& n26FrenchWithCategoryLayout();
const ColumnLayout& n26EnglishLayout();
const ColumnLayout& n26EnglishWithCategoryLayout();
const ColumnLayout& n26Layout();
const ColumnLayout& revolutLayout();
const ColumnLayout& revolutFrenchLayout();
const ColumnLayout& qontoLayout();
const ColumnLayout& qontoFrenchLayout();
const ColumnLayout& shineLayout();

}  // namespace relvo
