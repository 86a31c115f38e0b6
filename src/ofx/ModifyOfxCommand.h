#pragma once

namespace relvo {

class frmMain;

// After the tab guard: rewrites the OFX statement named in ChemSourceOFX, showing the result in Editeur.
void runModifyOfxCommand(frmMain& window);

}  // namespace relvo
