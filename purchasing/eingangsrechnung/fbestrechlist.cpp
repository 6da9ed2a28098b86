/*
 * Lets the user pick one supplier invoice from a list of BESTRECHKOPF rows. The constructor gives
 * the base list its query, columns and key and puts a supplier field and two radio groups into the
 * filter bar. Bedingungen and Reihenfolge read these controls to form the condition and the order
 * clause. Both buttons and Satz_Aendern end in _Auswahl_Beenden, which hands over the current key
 * or withdraws the choice and then sets the modal result.
 */
#include "purchasing/eingangsrechnung/fbestrechlist.h"

#include "core/forms/knopfzeile.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "platform/vcl/form.h"

TFBestRechList::TFBestRechList(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFBestRechList"),
                     QStringLiteral("Liste der Eingangsrechnungen (Rechnungen an Lieferanten)"));
    resize(900, 550);
    // a pick list shown modally
    setFormStyle(mv::vcl::FormStyle::Normal);
    // The outer join keeps invoices whose LIEFNR has no row in LIEFERST; they are listed with an
    // empty SUCHNAME.
    Abfrage_Setzen(QStringLiteral("select K.NUMMER, K.RECHNR, K.LIEFNR, K.DATUM, K.STEUER, K.GPREIS, K.GPREISBRUTTO, "
                                  "K.BESTELLNR, L.SUCHNAME from BESTRECHKOPF K left outer join LIEFERST L on (L.LIEFNR = "
                                  "K.LIEFNR)"));
    Spalte(QStringLiteral("RECHNR"), QStringLiteral("Rechnungs-~nummer"));
    Spalte(QStringLiteral("DATUM"), QStringLiteral("Datum"));
    Spalte(QStringLiteral("SUCHNAME"), QStringLiteral("Lieferant"));
    Spalte(QStringLiteral("BESTELLNR"), QStringLiteral("Bestell-~nummer"));
    Spalte(QStringLiteral("GPREIS"), QStringLiteral("Gesamt-~netto"));
    Spalte(QStringLiteral("STEUER"), QStringLiteral("Steuer"));
    Spalte(QStringLiteral("GPREISBRUTTO"), QStringLiteral("Gesamt-~brutto"));
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Satz-~nummer"));
    Schluessel_Setzen(QStringLiteral("BESTRECHKOPF"), QStringLiteral("NUMMER"));
    Aktion_Anbieten(Action_Loeschen, false);
    edLieferant = new QLineEdit(this);
    edLieferant->setObjectName(QStringLiteral("edLieferant"));
    edLieferant->setPlaceholderText(QStringLiteral("Lieferant"));
    edLieferant->setMaximumWidth(110);
    Filterleiste()->insertWidget(0, edLieferant);
    // The id of a button is its index in texte, which Reihenfolge reads back through checkedId. ab
    // is the first place in the filter bar: the supplier field has 0, the five sort buttons take 1
    // to 5, the two directions 6 and 7. Another sort button would move the 6.
    const auto gruppe = [this](const char* name, const QStringList& texte, int vorgabe, int ab) {
        auto* g = new QButtonGroup(this);
        g->setObjectName(QLatin1String(name));
        for (int i = 0; i < texte.size(); ++i) {
            auto* r = new QRadioButton(texte.at(i), this);
            r->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
            g->addButton(r, i);
            Filterleiste()->insertWidget(ab + i, r);
        }
        g->button(vorgabe)->setChecked(true);
        return g;
    };
    rg_Sortierung = gruppe("rg_Sortierung",
                           {QStringLiteral("Keine"), QStringLiteral("Datum"), QStringLiteral("Lieferant"),
                            QStringLiteral("Rechnungsnummer"), QStringLiteral("Bestellnummer")},
                           0, 1);
    rg_Richtung = gruppe("rg_Richtung", {QStringLiteral("Aufsteigend"), QStringLiteral("Absteigend")}, 1, 6);
    btn_Uebernehmen = fensterbau::knopf(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Uebernehmen->setToolTip(QStringLiteral("Rechnung übernehmen"));
    btn_Abbrechen = fensterbau::knopf(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    Knopfleiste()->insertWidget(0, btn_Uebernehmen);
    Knopfleiste()->insertWidget(1, btn_Abbrechen);
    setCancelButton(btn_Abbrechen);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { _Auswahl_Beenden(true); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { _Auswahl_Beenden(false); });
}

void TFBestRechList::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    bool ok = false;
    // Empty text or text that is no whole number adds no condition, so the invoices of all
    // suppliers stay listed.
    const int n = edLieferant->text().trimmed().toInt(&ok);
    if (ok) {
        Sql << QStringLiteral("K.LIEFNR = :LIEFNR");
        Werte.insert(QStringLiteral("LIEFNR"), n);
    }
}

QString TFBestRechList::Reihenfolge() const
{
    // The order must match the texts of rg_Sortierung: id 2 "Lieferant" gives L.SUCHNAME. "Keine"
    // sorts by K.NUMMER, so with the preset direction the highest NUMMER comes first.
    static const char* const spalten[] = {"K.NUMMER", "K.DATUM", "L.SUCHNAME", "K.RECHNR", "K.BESTELLNR"};
    const int i = qBound(0, rg_Sortierung->checkedId(), 4);
    return QStringLiteral("order by %1 %2")
        .arg(QLatin1String(spalten[i]), rg_Richtung->checkedId() == 0 ? QStringLiteral("asc") : QStringLiteral("desc"));
}

void TFBestRechList::Satz_Aendern(const QString& Schluessel)
{
    Q_UNUSED(Schluessel)
    _Auswahl_Beenden(true);
}

void TFBestRechList::_Auswahl_Beenden(bool Uebernehmen)
{
    const QString nummer = Uebernehmen ? Aktueller_Schluessel() : QString();
    // An empty key counts as cancelled even when Uebernehmen is true, so mrOk is set only together
    // with a choice handed over.
    if (nummer.isEmpty())
        _Auswahl_Zuruecknehmen(this);
    else
        _Auswahl_Geben(this, TAuswahl(nummer));
    setModalResult(nummer.isEmpty() ? mv::vcl::mrCancel : mv::vcl::mrOk);
}
