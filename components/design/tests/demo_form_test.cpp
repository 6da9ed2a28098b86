// A small customer form built only from the section panels, the validating
// controls and the design, painted offscreen: it checks that the pieces fit
// together (layouts, client areas, the STANDARD colours) and leaves the
// picture in the test folder for a look.
#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "components/design/datadesign.h"
#include "components/infopanel/infopanel.h"
#include "components/validation/qvccontrols.h"
#include "components/validation/qvcformhandler.h"
#include "platform/vcl/form.h"

using namespace mv::comp;

namespace {

// The constructor builds the controls and the one validation rule; the design and the field texts
// come from the test. The members are public so that the test can reach the controls directly.
class TFKundeDemo : public mv::vcl::Form {
public:
    TFKundeDemo()
    {
        setObjectName(QStringLiteral("FKundeDemo"));
        setClassName(QStringLiteral("TFKundeDemo"));
        setCaption(QStringLiteral("Kunde bearbeiten"));
        resize(640, 420);
        handler = new tqvFormHandler(this);

        auto* outer = new QVBoxLayout(this);
        // Without margins the header and the footer reach the edges of the form; the body brings
        // its own margins.
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);

        header = new TInfoPanel(this);
        header->setObjectName(QStringLiteral("ipKopf"));
        header->ApplyPanelTypDefaults(TPanelTyp::ptStaticPanel);
        header->SetTitle(QStringLiteral("Kundenstamm"));
        header->SetCaption(QStringLiteral("Hier pflegen Sie die Anschrift und die Konditionen des Kunden. "
                                          "Pflichtfelder sind mit * gekennzeichnet."));
        // Set after the type defaults, so 84 stands whatever height they bring.
        header->SetPanelHeight(84);
        outer->addWidget(header);

        auto* body = new QHBoxLayout;
        // These 6 pixels leave a strip of bare form at the left edge, and the test reads the
        // form's colour there at x = 2.
        body->setContentsMargins(6, 6, 6, 6);
        body->setSpacing(6);
        // The stretch gives all spare height to the body, so the header and the footer do not grow
        // with the form.
        outer->addLayout(body, 1);

        adresse = section(QStringLiteral("ipAdresse"), QStringLiteral("Anschrift"));
        auto* g1 = grid(adresse);
        edName = edit(adresse, g1, 0, QStringLiteral("edName"), QStringLiteral("Name *"));
        edStrasse = edit(adresse, g1, 1, QStringLiteral("edStrasse"), QStringLiteral("Stra\u00DFe"));
        edPlz = edit(adresse, g1, 2, QStringLiteral("edPlz"), QStringLiteral("PLZ / Ort"));
        edPlz->EditOptions().EditType = TqvcEditType::etNumeric;
        edPlz->setMaximumWidth(60);
        edOrt = new TqvcEdit(adresse);
        edOrt->setObjectName(QStringLiteral("edOrt"));
        // Postcode and town share row 2. edit() lets the field in that row span one column instead
        // of two, which keeps column 2 free for this one.
        g1->addWidget(edOrt, 2, 2);
        g1->setColumnStretch(2, 1);
        // Row 4 is empty and takes the spare height, which holds the fields together at the top.
        g1->setRowStretch(4, 1);
        // Stretch 3 against 2 for the other section: of 640 pixels, 12 go to margins and 6 to the
        // gap, and the remaining 622 split into about 373 and 249 if the minimum widths allow it.
        body->addWidget(adresse, 3);

        konditionen = section(QStringLiteral("ipKonditionen"), QStringLiteral("Konditionen"));
        auto* g2 = grid(konditionen);
        edRabatt = edit(konditionen, g2, 0, QStringLiteral("edRabatt"), QStringLiteral("Rabatt %"));
        edRabatt->EditOptions().EditType = TqvcEditType::etNumeric;
        edRabatt->EditOptions().Decimals = 2;
        edRabatt->SetAlignment(TTextAlignment::taRightJustify);
        edKredit = edit(konditionen, g2, 1, QStringLiteral("edKredit"), QStringLiteral("Kreditlimit"));
        edKredit->EditOptions().EditType = TqvcEditType::etNumeric;
        edKredit->EditOptions().Decimals = 2;
        // With two decimals and this suffix, the test expects 25000 to read as 25000,00 followed
        // by the euro sign.
        edKredit->EditOptions().Suffix = QStringLiteral(" \u20AC");
        edKredit->SetAlignment(TTextAlignment::taRightJustify);
        auto* lblZahlung = new QLabel(QStringLiteral("Zahlung"), konditionen);
        lblZahlung->setObjectName(QStringLiteral("lblZahlung"));
        cbZahlung = new TqvcComboBox(konditionen);
        cbZahlung->setObjectName(QStringLiteral("cbZahlung"));
        cbZahlung->addItems({QStringLiteral("14 Tage netto"), QStringLiteral("30 Tage netto"),
                             QStringLiteral("Vorkasse")});
        g2->addWidget(lblZahlung, 2, 0);
        g2->addWidget(cbZahlung, 2, 1);
        chkGesperrt = new TqvcCheckBox(konditionen);
        chkGesperrt->setObjectName(QStringLiteral("chkGesperrt"));
        chkGesperrt->setText(QStringLiteral("Liefersperre"));
        g2->addWidget(chkGesperrt, 3, 1);
        g2->setRowStretch(4, 1);
        body->addWidget(konditionen, 2);

        footer = new TInfoPanel(this);
        footer->setObjectName(QStringLiteral("ipFuss"));
        footer->ApplyPanelTypDefaults(TPanelTyp::ptButtonPanel);
        footer->SetPanelHeight(44);
        auto* buttons = new QHBoxLayout(footer);
        buttons->setContentsMargins(8, 8, 8, 8);
        buttons->addStretch(1);
        // The stretch added before the loop pushes both buttons to the right. The text is also
        // part of the object name, which gives btnSpeichern and btnAbbrechen.
        for (const QString& text : {QStringLiteral("Speichern"), QStringLiteral("Abbrechen")}) {
            auto* b = new TqvcAdvGlowButton(text, footer);
            b->setObjectName(QStringLiteral("btn") + text);
            b->setMinimumWidth(90);
            buttons->addWidget(b);
        }
        outer->addWidget(footer);

        // Text made of spaces alone counts as empty. The rule writes to the result when it fails
        // and otherwise leaves it as it came in. Capturing this is fine because the edit is a
        // child of the form and goes with it.
        edName->OnValidate = [this](QObject&, TqvValidateResult& r) {
            if (edName->text().trimmed().isEmpty()) {
                r.Valid = false;
                r.Text = QStringLiteral("Bitte einen Namen eingeben.");
            }
        };
        // Runs last, when all four panels have their type, title and children.
        InfoPanelsLoaded(this);
    }

    TInfoPanel* section(const QString& name, const QString& title)
    {
        auto* p = new TInfoPanel(this);
        p->setObjectName(name);
        p->ApplyPanelTypDefaults(TPanelTyp::ptTitlePanel);
        p->SetTitle(title);
        p->SetLineLeft(true);
        p->SetLineRight(true);
        return p;
    }
    QGridLayout* grid(TInfoPanel* p)
    {
        auto* g = new QGridLayout(p);
        g->setContentsMargins(8, 8, 8, 8);
        g->setHorizontalSpacing(8);
        g->setVerticalSpacing(6);
        return g;
    }
    // Puts a label in column 0 and its edit beside it. The label's name swaps the two-letter
    // prefix, so edName gets lblName; a name without such a prefix would lose two letters of its
    // own.
    TqvcEdit* edit(TInfoPanel* p, QGridLayout* g, int row, const QString& name, const QString& caption)
    {
        auto* label = new QLabel(caption, p);
        label->setObjectName(QStringLiteral("lbl") + name.mid(2));
        auto* e = new TqvcEdit(p);
        e->setObjectName(name);
        e->SetLabelObject(label);
        g->addWidget(label, row, 0);
        g->addWidget(e, row, 1, 1, row == 2 ? 1 : 2);
        return e;
    }

    tqvFormHandler* handler;
    // The controls belong to the form or its panels through their Qt parents, so these pointers
    // must not be deleted.
    TInfoPanel *header, *adresse, *konditionen, *footer;
    TqvcEdit *edName, *edStrasse, *edPlz, *edOrt, *edRabatt, *edKredit;
    TqvcComboBox* cbZahlung;
    TqvcCheckBox* chkGesperrt;
};

} // namespace

TEST(DemoForm, SectionPanelsAndValidatingEditsInTheStandardDesign)
{
    // Declared before the form, so the module is destroyed after it.
    T_data_Design module;
    TFKundeDemo form;
    module.ApplyDesign(&form, true, QStringLiteral("STANDARD"), QString());
    form.edName->setText(QStringLiteral("Meier Blechbearbeitung GmbH"));
    form.edStrasse->setText(QStringLiteral("Industriestra\u00DFe 12"));
    form.edPlz->setText(QStringLiteral("86150"));
    form.edOrt->setText(QStringLiteral("Augsburg"));
    form.edRabatt->setText(QStringLiteral("3,755"));
    // The test does not move the focus, so it calls the exit step itself. The text expected
    // afterwards is 3,75 and not 3,76.
    form.edRabatt->DoExit();
    form.edKredit->setText(QStringLiteral("25000"));
    form.edKredit->DoExit();
    form.cbZahlung->setCurrentIndex(1);
    form.show();
    // Lets the pending show and layout events run; the positions checked below would not be
    // settled without it.
    QApplication::processEvents();

    EXPECT_EQ(form.edRabatt->text(), QStringLiteral("3,75"));
    EXPECT_EQ(form.edKredit->text(), QStringLiteral("25000,00 \u20AC"));
    EXPECT_TRUE(form.handler->Validate(nullptr));
    // the controls sit in the panels' client areas, below their title bands
    EXPECT_GE(form.edName->mapTo(form.adresse, QPoint(0, 0)).y(), form.adresse->HeightTitlePanel() + 1);
    // geometry() is relative to the parent and contentsRect() to the panel itself, so the two
    // compare directly only because the edit is a direct child of the panel.
    EXPECT_TRUE(form.adresse->contentsRect().contains(form.edName->geometry()));
    const QImage image = form.grab().toImage();
    // At the initial height of 420 the point lies at y = 210, between the header that ends at 84
    // and the footer that starts at 376.
    EXPECT_EQ(QColor(image.pixel(2, form.height() / 2)), QColor(245, 249, 250));  // the form between the panels
    // The temporary folder is used when the variable is not set.
    const QString dir = qEnvironmentVariable("MV_TEST_WORKDIR", QDir::tempPath());
    QDir().mkpath(dir);
    EXPECT_TRUE(image.save(dir + QStringLiteral("/demo_kunde.png")));

    form.edName->clear();
    // Clearing the name breaks the one rule set in the constructor; the same call returned true
    // while the field was filled.
    EXPECT_FALSE(form.handler->Validate(nullptr));
    // The collected text has a line break in front of the rule's own message.
    EXPECT_EQ(form.handler->OwnResult().Text, QStringLiteral("\r\nBitte einen Namen eingeben."));
}
