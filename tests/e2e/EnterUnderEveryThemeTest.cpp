// Enter in a conversion dialog presses its default button whatever control has the focus, under
// every platform theme: GTK's has Enter press a focused check box or option itself. The test runs
// under Qt's own theme and again under QT_QPA_PLATFORMTHEME=gtk3 (e2e_xvfb_gtk3).
#include <QCheckBox>
#include <QDialog>
#include <QRadioButton>
#include <QTest>

#include "e2e/UserFlowFixture.h"
#include "support/Controls.h"
#include "support/TempFolder.h"

namespace relvo::test {
namespace {

TEST_F(UserFlowTest, EnterOnAFocusedOptionPressesTheConversionDialogsOk) {
    const auto source = folder_.write("releve.tsv", readBytes(kQifData + "releve-court.tsv"));
    openWith(buttonNamed(window_, "Ouvrir"), kTsvFilter, source);
    for (const char* focused : {"Check1", "Option4"}) {
        SCOPED_TRACE(focused);
        bool changed = true;
        services_.expectModal(QStringLiteral("Convert"), [&](QDialog& dialog) {
            expectOnScreen(dialog);
            clickOn(optionNamed(dialog, "Option5"));
            typeInto(boxNamed(dialog, "Text3"), QStringLiteral("3"));
            auto* control = dialog.findChild<QAbstractButton*>(QString::fromLatin1(focused));
            ASSERT_NE(control, nullptr);
            const bool before = control->isChecked();
            control->setFocus();
            services_.expectMessage(QStringLiteral("3 opérations converties..."), QStringLiteral("Nombre de lignes"),
                                    MessageIcon::information);
            QTest::keyClick(control, Qt::Key_Return);
            changed = control->isChecked() != before;
            EXPECT_FALSE(dialog.isVisible()) << "Enter pressed Ok";
        });
        clickOn(buttonNamed(window_, "Convertir"));
        services_.verifyAllUsed();
        EXPECT_FALSE(changed) << "Enter left the focused control as it was";
    }
}

}  // namespace
}  // namespace relvo::test
