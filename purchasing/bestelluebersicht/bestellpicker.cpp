/*
 * Three modal dialogs for picking purchasing data: a list of purchasing documents, a chooser for
 * the kind of a new document, and a list of open blanket-order positions. Both lists set up query,
 * columns, key and filter widgets in their constructor, and Bedingungen later turns the filter
 * widgets into SQL conditions with bound values. Taking over a row passes a TAuswahl to
 * _Auswahl_Geben before the modal result is set, so the choice is in place when the dialog ends.
 * The chooser keeps its answer in m_art instead, where 0 stands for a cancelled choice.
 */
#include "purchasing/bestelluebersicht/bestellpicker.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

namespace {

// The parent widget owns the field, so callers keep only a plain pointer and never delete it.
QLineEdit* pickFeld(QWidget* eltern, const char* name, const QString& hinweis)
{
    auto* e = new QLineEdit(eltern);
    e->setObjectName(QLatin1String(name));
    e->setPlaceholderText(hinweis);
    e->setMaximumWidth(130);
    return e;
}

// Returns true only if the whole trimmed text is an integer: " 45 " gives 45, while an empty field
// or "45a" gives false and sets n to 0. The callers then leave the condition out, so an empty
// field does not restrict the list.
bool pickZahl(const QLineEdit* e, int& n)
{
    bool ok = false;
    n = e->text().trimmed().toInt(&ok);
    return ok;
}

// Builds an exclusive group whose button ids equal the index in texte, so checkedId() can be used
// directly as the chosen entry. The buttons take the layout positions ab, ab + 1 and so on, which
// means a caller placing something after them has to count them in. vorgabe must be a valid index,
// because the button found for it is dereferenced unchecked.
QButtonGroup* pickGruppe(QWidget* eltern, QBoxLayout* zeile, int ab, const char* name, const QStringList& texte, int vorgabe)
{
    auto* g = new QButtonGroup(eltern);
    g->setObjectName(QLatin1String(name));
    for (int i = 0; i < texte.size(); ++i) {
        auto* r = new QRadioButton(texte.at(i), eltern);
        r->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        g->addButton(r, i);
        zeile->insertWidget(ab + i, r);
    }
    g->button(vorgabe)->setChecked(true);
    return g;
}

} // namespace

// --- document list ---------------------------------------------------------------------------------

QString TFBestLst::Belegart_Bedingung(int Eintrag)
{
    // The case numbers are the button ids of rgBelegart, so they depend on the order of the texts
    // given to pickGruppe in the constructor. Inserting or moving a text there means renumbering
    // the cases here.
    switch (Eintrag) {
    case 1:
        return QStringLiteral("B.BELEGART = 'A'");
    case 2:
        return QStringLiteral("B.BELEGART = 'B'");
    case 3:
        // The coalesce calls make a null flag count as 'N'. Without them null <> 'J' would be
        // unknown in SQL, and orders whose flags were never set would drop out of the list.
        return QStringLiteral("B.BELEGART = 'B' and coalesce(B.MKKZ, 'N') <> 'J' and coalesce(B.MKABRUF, 'N') <> 'J'");
    case 4:
        // MKKZ = 'J' needs no coalesce, since a null is not equal to 'J' and such a row is left
        // out anyway.
        return QStringLiteral("B.BELEGART = 'B' and B.MKKZ = 'J' and coalesce(B.MKABRUF, 'N') <> 'J'");
    case 5:
        return QStringLiteral("B.BELEGART = 'B' and coalesce(B.MKKZ, 'N') <> 'J' and B.MKABRUF = 'J'");
    case 6:
        return QStringLiteral("B.BELEGART = 'F'");
    default:
        // Entry 0 ("egal") ends up here, as does -1 when no button is checked. Bedingungen adds
        // nothing for the empty text, so all kinds stay in the list.
        return QString();
    }
}

TFBestLst::TFBestLst(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFBestLst"), QStringLiteral("Übersicht Einkaufsbelege"),
                     QStringLiteral("Sie erhalten hier eine Übersicht über die erfassten Einkaufsbelege. Über die "
                                    "Filtereinstellungen können Sie gezielt nach bestimmten, den Filterkriterien "
                                    "entsprechenden Einkaufsbelegen suchen."));
    setCaption(QStringLiteral("Bestellungen / Anfragen"));
    resize(800, 550);
    // a pick list shown modally
    setFormStyle(mv::vcl::FormStyle::Normal);
    // The outer join keeps documents whose LIEFNR has no match in LIEFERST; their SUCHNAME is then
    // null.
    Abfrage_Setzen(QStringLiteral("select B.BESTNR, B.DATUM, B.BESTELLER, B.DRUCKDATUM, B.BELEGART, B.MKKZ, B.MKABRUF, "
                                  "B.MKBESTNR, B.LIEFNR, L.SUCHNAME from BESTKOPF B left outer join LIEFERST L on (B.LIEFNR "
                                  "= L.LIEFNR)"),
                   QStringLiteral("B.BESTNR > 0"));
    Spalte(QStringLiteral("BESTNR"), QStringLiteral("Anfrage-/~Bestell-~nummer"));
    Spalte(QStringLiteral("SUCHNAME"), QStringLiteral("Lieferant"));
    Spalte(QStringLiteral("DATUM"), QStringLiteral("Datum"));
    Spalte(QStringLiteral("BESTELLER"), QStringLiteral("Besteller"));
    Spalte(QStringLiteral("DRUCKDATUM"), QStringLiteral("Druckdatum"));
    Spalte(QStringLiteral("LIEFNR"), QStringLiteral("Lieferanten-~nummer"));
    Schluessel_Setzen(QStringLiteral("BESTKOPF"), QStringLiteral("BESTNR"));
    Aktion_Anbieten(Action_Loeschen, false);
    edLieferantenNr = pickFeld(this, "edLieferantenNr", QStringLiteral("Lieferanten-Nr."));
    edBestellnr = pickFeld(this, "edBestellnr", QStringLiteral("Bestellnummer%"));
    Filterleiste()->insertWidget(0, edLieferantenNr);
    Filterleiste()->insertWidget(1, edBestellnr);
    // Seven buttons starting at position 2 fill positions 2 to 8, right after the two input
    // fields. That is why the sort group below starts at 9; another kind here would shift it by
    // one.
    rgBelegart = pickGruppe(this, Filterleiste(), 2, "rgBelegart",
                            {QStringLiteral("egal"), QStringLiteral("Anfragen"), QStringLiteral("alle Bestellungen"),
                             QStringLiteral("normale Bestellungen"), QStringLiteral("Rahmenbestellungen"),
                             QStringLiteral("Abrufbestellungen"), QStringLiteral("Anforderungen")},
                            0);
    // Id 1 is preselected, so the list opens with the highest document numbers on top.
    rgSortierung = pickGruppe(this, Filterleiste(), 9, "rgSortierung", {QStringLiteral("aufwärts"), QStringLiteral("abwärts")},
                              1);
    btn_Uebernehmen = fensterbau::knopf(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    Knopfleiste()->insertWidget(0, btn_Uebernehmen);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { btn_UebernehmenClick(); });
}

void TFBestLst::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    // n is reused for both fields, which works because each value is copied into Werte before the
    // next conversion. The keys in Werte must match the placeholder names in the SQL text without
    // the colon.
    int n = 0;
    if (pickZahl(edLieferantenNr, n)) {
        Sql << QStringLiteral("B.LIEFNR = :LIEFNR");
        Werte.insert(QStringLiteral("LIEFNR"), n);
    }
    if (pickZahl(edBestellnr, n)) {
        Sql << QStringLiteral("B.BESTNR = :BESTNR");
        Werte.insert(QStringLiteral("BESTNR"), n);
    }
    // This text is one of the constants from Belegart_Bedingung and has no placeholder, so nothing
    // goes into Werte for it.
    const QString art = Belegart_Bedingung(rgBelegart->checkedId());
    if (!art.isEmpty())
        Sql << art;
}

QString TFBestLst::Reihenfolge() const
{
    // Only id 0 sorts ascending; anything else, including no checked button, sorts descending.
    return rgSortierung->checkedId() == 0 ? QStringLiteral("order by B.BESTNR asc") : QStringLiteral("order by B.BESTNR desc");
}

void TFBestLst::Satz_Aendern(const QString& Schluessel)
{
    // Opening a record for editing means choosing it in this pick list. The key passed in is not
    // needed, as the click handler reads the current row itself.
    Q_UNUSED(Schluessel)
    btn_UebernehmenClick();
}

void TFBestLst::btn_UebernehmenClick()
{
    // Without a current row, for example when the filter finds nothing, the dialog stays open and
    // no choice is handed over.
    const QString nr = Aktueller_Schluessel();
    if (nr.isEmpty())
        return;
    // The choice is made up of the document number and the supplier number of the same row. It has
    // to be handed over before the modal result is set, because that ends the dialog for the
    // caller.
    _Auswahl_Geben(this, TAuswahl(nr, grd_Liste->GetAsString(QStringLiteral("LIEFNR")).trimmed()));
    setModalResult(mv::vcl::mrOk);
}

// --- kind chooser ----------------------------------------------------------------------------------

TFBestellNeu::TFBestellNeu(QWidget* owner, bool NurBestellarten) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FBestellNeu"));
    setClassName(QStringLiteral("TFBestellNeu"));
    setCaption(QStringLiteral("Neuer Beleg"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(fensterbau::kopf(this, QStringLiteral("Neuer Beleg"),
                                  QStringLiteral("Bitte wählen Sie eine der folgenden Belegarten aus."), 40));
    rgArt = new QButtonGroup(this);
    rgArt->setObjectName(QStringLiteral("rgArt"));
    // The position in this list plus one becomes the kind: 1 enquiry up to 5 requisition. The
    // order differs from the filter in TFBestLst, where 4 is the blanket order and 5 the call-off,
    // so the two numberings must not be mixed.
    const QStringList texte{QStringLiteral("Anfrage"), QStringLiteral("Normale Bestellung"), QStringLiteral("Abrufbestellung"),
                            QStringLiteral("Rahmenbestellung"), QStringLiteral("Anforderung")};
    for (int i = 0; i < texte.size(); ++i) {
        auto* r = new QRadioButton(texte.at(i), this);
        r->setObjectName(QStringLiteral("rbArt%1").arg(i + 1));
        // Ids start at 1, which leaves 0 free in m_art for "nothing chosen".
        rgArt->addButton(r, i + 1);
        v->addWidget(r);
        // an enquiry turned into an order may only become an order kind
        if (NurBestellarten && (i == 0 || i == 2 || i == 4))
            r->setEnabled(false);
    }
    // Kind 2, the normal order, stays enabled in both modes, so the preselection is valid even
    // when NurBestellarten leaves only kinds 2 and 4.
    rgArt->button(2)->setChecked(true);
    auto* zeile = new QHBoxLayout;
    zeile->addStretch();
    btn_Uebernehmen = fensterbau::knopf(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = fensterbau::knopf(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    zeile->addWidget(btn_Uebernehmen);
    zeile->addWidget(btn_Abbrechen);
    v->addLayout(zeile);
    setDefaultButton(btn_Uebernehmen);
    setCancelButton(btn_Abbrechen);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { btn_UebernehmenClick(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        // Reset before closing, so a kind left from an earlier confirmation cannot be read as the
        // answer after a cancel.
        m_art = 0;
        setModalResult(mv::vcl::mrCancel);
    });
}

void TFBestellNeu::btn_UebernehmenClick()
{
    const int id = rgArt->checkedId();
    // checkedId() is -1 when nothing is checked, and button() would then return null. The id test
    // therefore has to come first. After the message the dialog stays open and m_art is unchanged.
    if (id <= 0 || !rgArt->button(id)->isEnabled()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie einen Belegtyp aus\r\noder brechen Sie den Vorgang ab."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    m_art = id;
    setModalResult(mv::vcl::mrOk);
}

// --- open blanket-order positions ------------------------------------------------------------------

TFBestPosUebersicht::TFBestPosUebersicht(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFBestPosUebersicht"), QStringLiteral("Übersicht offene Rahmenbestellungen"),
                     QStringLiteral("Liste der offenen Rahmenbestellungen. Für Abrufe ist der Lieferant vorbelegt; "
                                    "Positionen abgelaufener Rahmenbestellungen sind farbig markiert."));
    setCaption(QStringLiteral("Übersicht Rahmenbestellungen"));
    resize(1100, 600);
    // a pick list shown modally
    setFormStyle(mv::vcl::FormStyle::Normal);
    // One row per order position. MENGE_OFFEN is ordered minus delivered quantity, with a missing
    // delivery counted as 0: 100 ordered and LMENGE null leaves 100 open instead of null.
    // ABGELAUFEN compares with "<", so a term ending today still gives 'N' and turns to 'J'
    // tomorrow. TEILEBEZ is cut to its first 400 characters. The base condition keeps blanket
    // orders that are not call-offs; because it tests columns of B, positions without an order
    // header drop out despite the outer join.
    Abfrage_Setzen(QStringLiteral("select P.NUMMER, P.BESTNR, P.BESTPOS, P.LIEFNR, P.KENNZEICHEN, P.TEILENR, "
                                  "cast(substring(P.TEILEBEZ from 1 for 400) as varchar(400)) as TEILEBEZ, "
                                  "P.PREISMENGENEINHEIT, P.EKPREIS, P.PREISEINH, P.SUMME, P.BMENGE - coalesce(P.LMENGE, 0) as "
                                  "MENGE_OFFEN, L.SUCHNAME, B.MKLAUFZEITVON, B.MKLAUFZEITBIS, case when B.MKLAUFZEITBIS is "
                                  "null or B.MKLAUFZEITBIS < current_date then 'J' else 'N' end as ABGELAUFEN from BESTPOS P "
                                  "left outer join BESTKOPF B on (B.BESTNR = P.BESTNR) left outer join LIEFERST L on "
                                  "(L.LIEFNR = P.LIEFNR)"),
                   QStringLiteral("P.BESTNR > 0 and B.BELEGART = 'B' and B.MKKZ = 'J' and coalesce(B.MKABRUF, 'N') <> 'J' "
                                  "and P.LIEFERKZ = 'N'"));
    Spalte(QStringLiteral("BESTNR"), QStringLiteral("Rahmen-~bestell~nummer"));
    Spalte(QStringLiteral("BESTPOS"), QStringLiteral("Rahmen-~bestell-~position"));
    Spalte(QStringLiteral("LIEFNR"), QStringLiteral("Lieferanten-~nummer"));
    Spalte(QStringLiteral("SUCHNAME"), QStringLiteral("Lieferant"));
    Spalte(QStringLiteral("KENNZEICHEN"), QStringLiteral("Kenn-~zeichen"));
    Spalte(QStringLiteral("MENGE_OFFEN"), QStringLiteral("offene~Menge"));
    Spalte(QStringLiteral("TEILENR"), QStringLiteral("Teilenummer"));
    Spalte(QStringLiteral("TEILEBEZ"), QStringLiteral("Teilebezeichnung"), 30);
    Spalte(QStringLiteral("PREISMENGENEINHEIT"), QStringLiteral("Preis-~mengen-~einheit"));
    Spalte(QStringLiteral("EKPREIS"), QStringLiteral("Einkaufs-~preis"));
    Spalte(QStringLiteral("PREISEINH"), QStringLiteral("Preis-~einheit"));
    Spalte(QStringLiteral("SUMME"), QStringLiteral("Summe"));
    Spalte(QStringLiteral("ABGELAUFEN"), QStringLiteral("Abge-~laufen"));
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Satz-~nummer"));
    Sortierung(QStringLiteral("Rahmenbestellung"), QStringLiteral("P.BESTNR desc, P.BESTPOS asc"));
    // The key is the position's own NUMMER, not BESTNR, since several positions can share one
    // order number.
    Schluessel_Setzen(QStringLiteral("BESTPOS"), QStringLiteral("NUMMER"));
    Aktion_Anbieten(Action_Loeschen, false);
    edLieferantenNr = pickFeld(this, "edLieferantenNr", QStringLiteral("Lieferanten-Nr."));
    edBestellNr = pickFeld(this, "edBestellNr", QStringLiteral("Bestellnummer%"));
    Filterleiste()->insertWidget(0, edLieferantenNr);
    Filterleiste()->insertWidget(1, edBestellNr);
    btn_Uebernehmen = fensterbau::knopf(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = fensterbau::knopf(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    Knopfleiste()->insertWidget(0, btn_Uebernehmen);
    Knopfleiste()->insertWidget(1, btn_Abbrechen);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_UebernehmenClick(); }); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { btn_AbbrechenClick(); });
    // Several positions can be marked and taken over together; btn_UebernehmenClick collects them
    // in Gewaehlte_Zeilen.
    grd_Liste->MultiSelect = true;
}

void TFBestPosUebersicht::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    // Both conditions use the alias P, so they filter on the position's own supplier and order
    // number rather than on the order header.
    int n = 0;
    if (pickZahl(edLieferantenNr, n)) {
        Sql << QStringLiteral("P.LIEFNR = :LIEFNR");
        Werte.insert(QStringLiteral("LIEFNR"), n);
    }
    if (pickZahl(edBestellNr, n)) {
        Sql << QStringLiteral("P.BESTNR = :BESTNR");
        Werte.insert(QStringLiteral("BESTNR"), n);
    }
}

void TFBestPosUebersicht::Satz_Aendern(const QString& Schluessel)
{
    // Opening a row takes the same path as the button, so the question about an expired term is
    // asked here too.
    Q_UNUSED(Schluessel)
    btn_UebernehmenClick();
}

void TFBestPosUebersicht::btn_UebernehmenClick()
{
    if (Aktueller_Schluessel().isEmpty())
        return;
    // a blanket order without an end of term counts as expired
    if (grd_Liste->GetAsString(QStringLiteral("ABGELAUFEN")).trimmed() == QLatin1String("J")) {
        // Any answer other than Yes leaves the dialog open, and Gewaehlte_Zeilen has not been
        // touched yet. After Yes the second message only informs, and the takeover goes on.
        if (mv::vcl::messageDlg(QStringLiteral("Achtung: Die Laufzeit der gewählten Rahmenbestellung ist "
                                               "abgelaufen.\r\nMöchten Sie diese Position dennoch in den Abruf übernehmen?"),
                                mv::vcl::MsgType::Warning, mv::vcl::mbYesNo)
            != mv::vcl::mrYes)
            return;
        mv::vcl::messageDlg(QStringLiteral("Bitte beachten Sie, dass die Annahme der Abrufbestellung zu den\r\nKonditionen "
                                           "der Rahmenbestellung auf Grund der abgelaufenen\r\nLaufzeit durch den "
                                           "Lieferanten nicht gewährleistet werden kann."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
    }
    // If no row is marked, the current one is taken. Its key was checked at the top, and this
    // fallback ensures the list has at least one entry, which constLast() below requires.
    Gewaehlte_Zeilen = Markierte_Zeilen();
    if (Gewaehlte_Zeilen.isEmpty())
        Gewaehlte_Zeilen << Aktuelle_Zeile();
    // z refers into Gewaehlte_Zeilen, so the list must not be changed before the values are read.
    // Only the last row goes into the TAuswahl, as order number and position; the full set of
    // chosen rows remains in Gewaehlte_Zeilen.
    const QVariantMap& z = Gewaehlte_Zeilen.constLast();
    _Auswahl_Geben(this, TAuswahl(z.value(QStringLiteral("BESTNR")).toString(), z.value(QStringLiteral("BESTPOS")).toString()));
    setModalResult(mv::vcl::mrOk);
}

void TFBestPosUebersicht::btn_AbbrechenClick()
{
    // Rows from an earlier takeover are dropped and the handed-over choice is withdrawn before the
    // dialog ends, so a cancel leaves no old positions behind.
    Gewaehlte_Zeilen.clear();
    _Auswahl_Zuruecknehmen(this);
    setModalResult(mv::vcl::mrCancel);
}
