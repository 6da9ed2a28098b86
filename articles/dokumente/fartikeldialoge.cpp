/*
 * Builds and runs two article dialogs. The history window sets up its inherited list in the
 * constructor and adds the article condition in Bedingungen(), so Artikelnummer has to be set
 * before the window is shown. The ident number window gets its source through _Set_Daten();
 * doShow() derives the part from it, and _Artikel_Suchen() lists the matching articles and
 * proposes a number. Uebernehmen() and Abbrechen() leave the outcome in Abgebrochen and
 * Neue_Identnummer, which the caller reads after the dialog has closed.
 */
#include "articles/dokumente/fartikeldialoge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "articles/daten/dataartikel.h"
#include "articles/daten/artikeldoku.h"
#include "core/forms/ergebnisanzeige.h"
#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/data/datenzugriff.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;

TFArtikelHistorie::TFArtikelHistorie(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFArtikelHistorie"), QStringLiteral("Artikelhistorie"),
                     QStringLiteral("Die Artikelhistorie spiegelt den Verlauf der Änderungen am aktuellen Artikel "
                                    "wider. Die Artikelhistorie hat Protokollierungsfunktion, Änderungen können "
                                    "nicht durchgeführt werden."));
    resize(900, 500);
    // the component names the rights and stored layouts know
    grd_Liste->setObjectName(QStringLiteral("grd_Historie"));
    qry_Liste->setObjectName(QStringLiteral("qry_Historie"));
    ds_Liste->setObjectName(QStringLiteral("ds_Historie"));
    ta_Liste->setObjectName(QStringLiteral("ta_Lokal"));
    // This condition is the same for every article; the one for the current article is added in
    // Bedingungen().
    Abfrage_Setzen(QStringLiteral("select h.* from HISTORIE h"), QStringLiteral("h.TABELLE = 'Artikel'"));
    // "Newest first" rests on NUMMER growing with each log entry; DATUM is displayed but not
    // sorted by.
    Sortierung(QStringLiteral("neueste zuerst"), QStringLiteral("h.NUMMER desc"));
    Spalte(QStringLiteral("DATUM"), QStringLiteral("Datum"));
    Spalte(QStringLiteral("AKTION_TEXT"), QStringLiteral("Aktion"));
    Spalte(QStringLiteral("BENUTZER"), QStringLiteral("Benutzer"));
    Spalte(QStringLiteral("FELDBEZ"), QStringLiteral("Feld"));
    Spalte(QStringLiteral("FELDINHALT_NEU"), QStringLiteral("neu"));
    Spalte(QStringLiteral("FELDINHALT_ALT"), QStringLiteral("alt"));
}

TFArtikelHistorie::~TFArtikelHistorie() = default;

void TFArtikelHistorie::doShow()
{
    TFListenfenster::doShow();
    Laden();
}

// Can be called again after Artikelnummer has changed: panel title, window caption and rows then
// follow the new number.
void TFArtikelHistorie::Laden()
{
    const QString titel = QStringLiteral("Artikelhistorie für Artikelnummer ") + Artikelnummer;
    ip_Kopf->SetTitle(titel);
    setCaption(titel);
    Aktualisieren();
}

bool TFArtikelHistorie::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    // The blank check comes first, so for a blank number the base class builds no statement and
    // Sql and Werte stay as they were passed in.
    return !Artikelnummer.trimmed().isEmpty() && TFListenfenster::Abfrage_Bilden(Sql, Werte);
}

void TFArtikelHistorie::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    // The article number is bound as a parameter, so quotes in it need no escaping. The key in
    // Werte has to match the placeholder name without its colon.
    Sql << QStringLiteral("h.HAUPTKRITERIUM = :cArtikelNr");
    Werte.insert(QStringLiteral("cArtikelNr"), Artikelnummer);
}

// --- ident number ---------------------------------------------------------------------------

TFArtikelNrIntern::TFArtikelNrIntern(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FArtikelNrIntern"));
    setCaption(QStringLiteral("Interne Artikelnummer / Identnummer"));
    resize(640, 480);
    auto* l = new QVBoxLayout(this);
    auto* kopf = new QLabel(QStringLiteral("Vergeben Sie hier eine neue Identnummer. Geben Sie die letzten 3 Ziffern des "
                                           "Kunden ein. Klicken Sie auf den Schalter 'Artikel suchen' oder drücken Sie "
                                           "die ENTER-Taste, um alle Artikel aufzulisten, welche dieser Kundennummer "
                                           "zugeordnet sind. Im unteren Eingabefeld ergänzen Sie bitte die neue "
                                           "Identnummer."),
                            this);
    kopf->setWordWrap(true);
    l->addWidget(kopf);
    l->addWidget(new QLabel(QStringLiteral("Artikel mit folgender Identnummer suchen (letzte 3 Ziffern der Kundennummer)"), this));
    auto* suche = new QHBoxLayout;
    edt_Teil = benannt(new QLineEdit(this), "edt_Teil");
    edt_Teil->setMaxLength(3);
    // Typing is restricted to digits, and {0,3} lets the field be empty too.
    edt_Teil->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), edt_Teil));
    btn_Suchen = mv::vcl::button(this, QStringLiteral("btn_Suchen"), QStringLiteral("Artikel suchen"));
    suche->addWidget(edt_Teil);
    suche->addWidget(btn_Suchen);
    suche->addStretch(1);
    l->addLayout(suche);
    lbl_Vorhanden = benannt(new QLabel(this), "lbl_Vorhanden");
    l->addWidget(lbl_Vorhanden);
    grd_Artikel = benannt(new mv::comp::TwowDBGrid(this), "grd_Artikel");
    grd_Artikel->SetDataCache(true);
    grd_Artikel->ReadOnly = true;
    for (const auto& [feld, titel] : {std::pair{"IDENTNR", "Identnummer"}, std::pair{"ARTIKELNR", "Artikelnummer"},
                                      std::pair{"ARTIKELBEZ", "Artikelbezeichnung"}}) {
        mv::comp::TwowDBGridColumn* c = grd_Artikel->Columns().Add();
        c->SetName(QLatin1String(feld));
        c->SetFieldName(QLatin1String(feld));
        c->SetTitle(QString::fromUtf8(titel));
    }
    l->addWidget(grd_Artikel, 1);
    l->addWidget(new QLabel(QStringLiteral("Neue Identnummer"), this));
    auto* neu = new QHBoxLayout;
    lbl_Praefix = benannt(new QLabel(this), "lbl_Praefix");
    edt_Nummer = benannt(new QLineEdit(this), "edt_Nummer");
    // With up to 3 characters of the part and the hyphen, 46 characters here keep the whole ident
    // number within 50.
    edt_Nummer->setMaxLength(46);
    neu->addWidget(lbl_Praefix);
    neu->addWidget(edt_Nummer, 1);
    l->addLayout(neu);
    auto* k = new QHBoxLayout;
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    k->addStretch(1);
    k->addWidget(btn_Uebernehmen);
    k->addWidget(btn_Abbrechen);
    l->addLayout(k);
    // Keeps the prefix in step with the part while typing: 123 shows as "123-". Uebernehmen()
    // takes the prefix from this label.
    connect(edt_Teil, &QLineEdit::textChanged, this,
            [this](const QString& t) { lbl_Praefix->setText(t + QLatin1Char('-')); });
    // Enter searches and moves on to the number field, where a second Enter accepts the proposal.
    connect(edt_Teil, &QLineEdit::returnPressed, this, [this] {
        _Artikel_Suchen();
        edt_Nummer->setFocus();
    });
    connect(edt_Nummer, &QLineEdit::returnPressed, this, &TFArtikelNrIntern::Uebernehmen);
    connect(btn_Suchen, &QPushButton::clicked, this, &TFArtikelNrIntern::_Artikel_Suchen);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, &TFArtikelNrIntern::Uebernehmen);
    connect(btn_Abbrechen, &QPushButton::clicked, this, &TFArtikelNrIntern::Abbrechen);
}

void TFArtikelNrIntern::_Set_Daten(const QString& identNr, const QString& kundenNr, int modus)
{
    m_modus = modus;
    // Mode 0 takes the ident number as the source of the part, any other mode the customer number.
    // The source is merely stored here and evaluated in doShow(), so this call has to come before
    // the dialog is shown.
    m_quelle = modus == 0 ? identNr : kundenNr;
    lbl_Vorhanden->setText(modus == 0 && !m_quelle.trimmed().isEmpty()
                               ? QStringLiteral("Vorhandene Identnummer: ") + m_quelle
                               : QString());
}

void TFArtikelNrIntern::doShow()
{
    TFQuorForm_MV::doShow();
    edt_Teil->setText(artikeldoku::identTeil(m_quelle, m_modus));
    // Set directly because textChanged is not emitted when the text stays the same: with an empty
    // part the label would otherwise lack its hyphen.
    lbl_Praefix->setText(edt_Teil->text() + QLatin1Char('-'));
    // "Ersetzen" appears when the article already has an ident number that the new one will take
    // the place of.
    btn_Uebernehmen->setText(m_modus == 0 && !m_quelle.trimmed().isEmpty() ? QStringLiteral("Ersetzen")
                                                                             : QStringLiteral("Übernehmen"));
    // With a known part the list and the proposal are ready at once; without one the user has to
    // enter it first.
    if (!edt_Teil->text().isEmpty())
        _Artikel_Suchen();
}

void TFArtikelNrIntern::_Artikel_Suchen()
{
    const QString teil = edt_Teil->text();
    // The % makes the part a prefix pattern: 123 becomes "123%". Without the article module
    // nothing happens, and after a failed lookup the number field keeps its content.
    if (!_dataArtikel
        || !_Ergebnis_Zeigen(_dataArtikel->_Get_ArtikelKunden_By_IdentNrTeil(teil + QLatin1Char('%'), grd_Artikel),
                             QStringLiteral("T_dataArtikel._Get_ArtikelKunden_By_IdentNrTeil()")))
        return;
    // the list holds the part's articles, newest first
    QStringList nummern;
    // The call above filled the grid, so the ident numbers are read back from its data link, in
    // the order of the list.
    mv::comp::TwowDBGridDataLink& link = grd_Artikel->DataLink();
    for (int i = 0; i < link.RecordCount(); ++i)
        nummern << link.GetAsStringByRecNo(i, QStringLiteral("IDENTNR"));
    const QString vorschlag = artikeldoku::identVorschlag(teil, nummern);
    // A proposal replaces whatever is in the number field; an empty one leaves the user's entry
    // alone.
    if (!vorschlag.isEmpty())
        edt_Nummer->setText(vorschlag);
}

void TFArtikelNrIntern::Uebernehmen()
{
    const QString nummer = edt_Nummer->text().trimmed();
    // No modal result is set on this path, so the dialog stays open for another try.
    if (nummer.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie eine Identnummer an."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    // Abgebrochen starts as true, so a new dialog that is closed in some other way counts as
    // cancelled.
    Abgebrochen = false;
    // Prefix "123-" and entry "45" give "123-45". The result is stored before setModalResult()
    // ends the dialog.
    Neue_Identnummer = lbl_Praefix->text() + nummer;
    setModalResult(mv::vcl::mrOk);
}

void TFArtikelNrIntern::Abbrechen()
{
    Abgebrochen = true;
    // Removes a number left from an earlier acceptance, so a caller that skips Abgebrochen finds
    // an empty text.
    Neue_Identnummer.clear();
    setModalResult(mv::vcl::mrCancel);
}
