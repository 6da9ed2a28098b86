/*
 * Carries the values of one invoice position into text fields and back. Setzen fills the fields
 * and remembers the tax text; Uebernehmen reads them and compares that text to tell whether the
 * user changed the tax. Setzen therefore has to come first. The buttons just set the modal result,
 * and no amount is computed here.
 */
#include "purchasing/eingangsrechnung/fbestrechposdialog.h"

#include "core/forms/knopfzeile.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/text/format.h"
#include "platform/vcl/messages.h"

namespace {

QString posZahlText(double w)
{
    return mv::text::formatFloat(QStringLiteral("0.00"), w);
}

// An empty field is valid and gives 0; false is returned only for text that cannot be read as a
// number.
bool posZahl(const QLineEdit* e, double& w)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty()) {
        w = 0;
        return true;
    }
    return mv::text::tryStrToFloat(t, w);
}

} // namespace

TFBestRechPosDialog::TFBestRechPosDialog(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FBestRechPosDialog"));
    setClassName(QStringLiteral("TFBestRechPosDialog"));
    setCaption(QStringLiteral("Rechnungsposition"));
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    v->addLayout(f);
    const auto feld = [this, f](const char* name, const QString& titel) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        f->addRow(titel, e);
        return e;
    };
    edMENGE = feld("edMENGE", QStringLiteral("Menge"));
    edEPREIS = feld("edEPREIS", QStringLiteral("Einzelpreis"));
    edPREISEINH = feld("edPREISEINH", QStringLiteral("Preiseinheit"));
    edRABATTPROZ = feld("edRABATTPROZ", QStringLiteral("Rabatt %"));
    edSTEUERPROZ = feld("edSTEUERPROZ", QStringLiteral("Steuer %"));
    edGPREIS = feld("edGPREIS", QStringLiteral("Nettopreis"));
    edGPREISBRUTTO = feld("edGPREISBRUTTO", QStringLiteral("Bruttopreis"));
    edSTEUER = feld("edSTEUER", QStringLiteral("Steuerbetrag"));
    edKONTO = feld("edKONTO", QStringLiteral("Konto"));
    edTEILEBEZ = new QPlainTextEdit(this);
    edTEILEBEZ->setObjectName(QStringLiteral("edTEILEBEZ"));
    f->addRow(QStringLiteral("Teilebezeichnung"), edTEILEBEZ);
    auto* zeile = new QHBoxLayout;
    zeile->addStretch();
    btn_Uebernehmen = fensterbau::knopf(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = fensterbau::knopf(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    zeile->addWidget(btn_Uebernehmen);
    zeile->addWidget(btn_Abbrechen);
    v->addLayout(zeile);
    setDefaultButton(btn_Uebernehmen);
    setCancelButton(btn_Abbrechen);
    // Closing checks nothing: the texts are read and tested when Uebernehmen is called.
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrOk); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
}

void TFBestRechPosDialog::Setzen(const TBestRechPosition& p)
{
    const TBestRechBetraege& b = p.Betraege;
    edMENGE->setText(posZahlText(b.MENGE));
    edEPREIS->setText(posZahlText(b.EPREIS));
    edPREISEINH->setText(posZahlText(b.PREISEINH));
    edRABATTPROZ->setText(posZahlText(b.RABATTPROZ));
    edSTEUERPROZ->setText(posZahlText(b.STEUERPROZ));
    edGPREIS->setText(posZahlText(b.GPREIS));
    edGPREISBRUTTO->setText(posZahlText(b.GPREISBRUTTO));
    edSTEUER->setText(posZahlText(b.STEUER));
    // The displayed text is kept, not the number, so rounding to two decimals does not look like
    // typing: a tax of 19.004 is shown as 19 with two zeros and still counts as untouched.
    m_steuer = edSTEUER->text();
    // An account of 0 or below is shown as an empty field; Uebernehmen turns the empty field into
    // -1.
    edKONTO->setText(p.KONTO > 0 ? QString::number(p.KONTO) : QString());
    edTEILEBEZ->setPlainText(p.TEILEBEZ);
}

bool TFBestRechPosDialog::Uebernehmen(TBestRechPosition& p, bool& SteuerGetippt) const
{
    // Work on a copy: if a field is refused, the position of the caller stays as it was. Members
    // without a field here, such as KENNZEICHEN, keep their value through the copy.
    TBestRechBetraege b = p.Betraege;
    // Each field is paired with its target in b. The order is also the order of checking, so the
    // first unreadable field gets the message and the focus.
    const std::pair<QLineEdit*, double*> felder[] = {{edMENGE, &b.MENGE},         {edEPREIS, &b.EPREIS},
                                                     {edPREISEINH, &b.PREISEINH}, {edRABATTPROZ, &b.RABATTPROZ},
                                                     {edSTEUERPROZ, &b.STEUERPROZ}, {edGPREIS, &b.GPREIS},
                                                     {edGPREISBRUTTO, &b.GPREISBRUTTO}, {edSTEUER, &b.STEUER}};
    for (const auto& [e, w] : felder) {
        if (!posZahl(e, *w)) {
            mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie eine gültige Zahl ein."), mv::vcl::MsgType::Information,
                                mv::vcl::mbOK);
            e->setFocus();
            return false;
        }
    }
    bool ok = true;
    const int konto = edKONTO->text().trimmed().toInt(&ok);
    p.KONTO = ok ? konto : -1;
    p.TEILEBEZ = edTEILEBEZ->toPlainText();
    p.Betraege = b;
    // Texts are compared, not values: typing "5" over a 5 shown with two decimals counts as typed.
    SteuerGetippt = edSTEUER->text() != m_steuer;
    return true;
}
