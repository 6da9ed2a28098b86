#include "shopfloor/terminal/fzeiteingabe.h"

#include <QFormLayout>
#include <QIntValidator>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "platform/vcl/messages.h"
#include "shopfloor/variants/zeitdialogdaten.h"

using fensterbau::benannt;

namespace {

QLineEdit* ganzzahlFeld(QWidget* eltern, const char* name)
{
    auto* e = benannt(new QLineEdit(QStringLiteral("0"), eltern), name);
    e->setValidator(new QIntValidator(e));
    return e;
}

} // namespace

TfZeiteingabe::TfZeiteingabe(QWidget* owner)
    : TZeitdialog(owner), m_daten(std::make_unique<TZeitdialogDaten>(fensterbau::transaktion(this, "ta_Zeiteingabe")))
{
    setObjectName(QStringLiteral("fZeiteingabe"));
    setClassName(QStringLiteral("TfZeiteingabe"));
    setCaption(QStringLiteral("Zeit- und Mengeneingabe"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("geben Sie die verbrauchte Zeit in Minuten ein:"), this));
    auto* zeit = new QFormLayout;
    edFertigZeit = ganzzahlFeld(this, "edFertigZeit");
    edRuestzeit = ganzzahlFeld(this, "edRuestzeit");
    edKostenstelle = ganzzahlFeld(this, "edKostenstelle");
    edKostenstelle->setToolTip(QStringLiteral("F8"));
    edBemerkung = benannt(new QLineEdit(this), "edBemerkung");
    zeit->addRow(QStringLiteral("Fertigungszeit:"), edFertigZeit);
    zeit->addRow(QStringLiteral("Rüstzeit:"), edRuestzeit);
    zeit->addRow(QStringLiteral("Kostenstelle:"), edKostenstelle);
    zeit->addRow(QStringLiteral("Bemerkung:"), edBemerkung);
    v->addLayout(zeit);
    v->addWidget(new QLabel(QStringLiteral("geben Sie Menge ein:"), this));
    auto* menge = new QFormLayout;
    edMenge = benannt(new QLineEdit(this), "edMenge");
    menge->addRow(QStringLiteral("Menge:"), edMenge);
    v->addLayout(menge);

    auto* ort = benannt(new QGroupBox(QStringLiteral("neuer Lagerort:"), this), "gbLagerort");
    auto* of = new QFormLayout(ort);
    edHalle = benannt(new QLineEdit(ort), "edHalle");
    edRegal = benannt(new QLineEdit(ort), "edRegal");
    edFach = benannt(new QLineEdit(ort), "edFach");
    edInfo = benannt(new QLineEdit(ort), "edInfo");
    for (QLineEdit* e : {edHalle, edRegal, edFach})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (t != t.toUpper())
                e->setText(t.toUpper());
        });
    of->addRow(QStringLiteral("Halle:"), edHalle);
    of->addRow(QStringLiteral("Regal:"), edRegal);
    of->addRow(QStringLiteral("Fach:"), edFach);
    of->addRow(QStringLiteral("Info:"), edInfo);
    reLetzterLagerort = benannt(new QTextEdit(ort), "reLetzterLagerort");
    reLetzterLagerort->setReadOnly(true);
    of->addRow(QStringLiteral("letzter Lagerort:"), reLetzterLagerort);
    v->addWidget(ort);
    v->addWidget(new QLabel(
        QStringLiteral("mit \"Tab\" von Feld zu Feld springen, mit \"Esc\" abbrechen, mit \"Return\" verbuchen."), this));
    knoepfeAnlegen(v);
    kostenstellenFeld(edKostenstelle);
    mengeBeimVerlassen(edMenge);
}

TfZeiteingabe::~TfZeiteingabe() = default;

void TfZeiteingabe::doShow()
{
    TZeitdialog::doShow();
    if (Auftragsart != QLatin1String("A")) {
        mv::vcl::messageDlg(QStringLiteral("Zeiteingabe für Topsauftrag ist hier nicht erlaubt !"),
                            mv::vcl::MsgType::Error, mv::vcl::mbOK);
        btnVerbuchen->setEnabled(false);
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    const auto pos = m_daten->Auftragsposition(AuftragNr, AuftragPos);
    if (_Ergebnis_Zeigen(pos, QStringLiteral("TfZeiteingabe.FormShow"))) {
        m_aufposNummer = pos->Nummer;
        reLetzterLagerort->setPlainText(pos->Produktionsbemerkung);
    }
    edMenge->setFocus();
}

bool TfZeiteingabe::verbuchen()
{
    if (!mengePruefen(edMenge))
        return false;
    const QString ort =
        zeitdialog::lagerortText(edHalle->text(), edRegal->text(), edFach->text(), edInfo->text());
    if (!ort.isEmpty()) {
        if (m_aufposNummer == 0) {
            mv::vcl::messageDlg(QStringLiteral("Die Auftragsposition wurde nicht gefunden, der Lagerort kann nicht "
                                               "gespeichert werden."),
                                mv::vcl::MsgType::Error, mv::vcl::mbOK);
            return false;
        }
        if (!_Ergebnis_Zeigen(m_daten->Lagerort_Eintragen(m_aufposNummer, ort, true),
                              QStringLiteral("TfZeiteingabe.btnVerbuchenClick")))
            return false;
    }
    zurueckgeben(TAuswahl(edFertigZeit->text(), edKostenstelle->text(), edRuestzeit->text()),
                 zeitdialog::mengeLesen(edMenge->text()).value_or(0), edBemerkung->text());
    return true;
}
