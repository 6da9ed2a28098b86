// The pool dialog offscreen: "Übernehmen" hands over the trimmed texts,
// every other way out counts as cancelled.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "communication/newsletter/fenster/femailpooldefinition.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"

using mv::vcl::Form;

namespace {

// The driver plays the user: it is handed the form while showModal runs, fills the fields and
// presses a button.
TEST(PoolDialog, TakingItHandsOverTheTrimmedTextsAndClosingItCancels)
{
    // The driver is static and stays set until replaced, so it has to be in place before showModal
    // is called.
    Form::setModalDriver([](Form& f) {
        auto& d = dynamic_cast<TFEMailPoolDefinition&>(f);
        d.ed_Name->setText(QStringLiteral("  Kunden Süd "));
        d.ed_Art->setText(QStringLiteral("News "));
        d.mem_Beschreibung->setPlainText(QStringLiteral(" alle im Süden\n"));
        d.mem_Zweck->setPlainText(QStringLiteral("Hausmesse"));
        d.btn_Uebernehmen->click();
    });
    auto* d = mv::vcl::createForm<TFEMailPoolDefinition>();
    EXPECT_EQ(d->objectName(), QStringLiteral("TFEMailPoolDefinition"));
    EXPECT_EQ(d->caption(), QStringLiteral("E-Mail: Kontaktpool-Eigenschaften"));
    EXPECT_EQ(d->showModal(), mv::vcl::mrOk);
    // The result is left in properties of the form, so it must be read before free().
    EXPECT_TRUE(d->property("Uebernommen").toBool());
    EXPECT_EQ(d->property("Pool").toMap(),
              (QVariantMap{{QStringLiteral("POOLNAME"), QStringLiteral("Kunden Süd")},
                           {QStringLiteral("ART"), QStringLiteral("News")},
                           {QStringLiteral("BESCHREIBUNG"), QStringLiteral("alle im Süden")},
                           {QStringLiteral("ZWECK"), QStringLiteral("Hausmesse")}}));
    d->free();

    // The first pass presses Abbrechen, the second closes the window. Both type a name first, so
    // the refusal cannot come from an empty field.
    for (const bool schliessen : {false, true}) {
        // The lambda refers to the loop's variable and is therefore set anew in each pass.
        Form::setModalDriver([&](Form& f) {
            auto& p = dynamic_cast<TFEMailPoolDefinition&>(f);
            p.ed_Name->setText(QStringLiteral("X"));
            if (schliessen)
                p.close();
            else
                p.btn_Abbrechen->click();
        });
        auto* p = mv::vcl::createForm<TFEMailPoolDefinition>();
        EXPECT_NE(p->showModal(), mv::vcl::mrOk);
        EXPECT_FALSE(p->property("Uebernommen").toBool()) << schliessen;
        p->free();
    }
    // Taken out again, because it refers to a variable that ended with the loop and would
    // otherwise be used by later tests.
    Form::setModalDriver(nullptr);
}

} // namespace
