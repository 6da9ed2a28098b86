/*
 * Shows the requisitions as a filtered list and hands the marked ones on to purchase documents,
 * production orders, a drag or a grouped summary. The constructor sets up the select, columns,
 * filters and buttons; Bedingungen turns the filter fields into conditions with bound values. A
 * take-over collects the marked keys as numbers, lets the classes that work on _dataBestell check
 * and write them, shows the result and runs the list again. Other forms set the filters first and
 * then run the list with Starten or BtStartenClick.
 */
#include "purchasing/anforderung/fanforderung.h"

#include "core/forms/ergebnisanzeige.h"
#include "core/forms/knopfzeile.h"

#include "components/infopanel/infopanel.h"
#include "purchasing/anforderung/fanforderungerfassen.h"
#include "purchasing/anforderung/fuebernahmeekbeleg.h"
#include "purchasing/anforderung/fzusammenfassung.h"

#include <QComboBox>
#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QDate>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <memory>

#include "components/grid/dbgrid.h"
#include "components/validation/qvccontrols.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "purchasing/bestelluebersicht/bestellpicker.h"
#include "purchasing/daten/bedarfsuebernahme.h"
#include "purchasing/daten/databestell.h"
#include "purchasing/daten/fertigungsuebernahme.h"

namespace {

// The part is looked up in ARTIKEL for the kinds A, K and D and in MATSTAMM for M, so each
// coalesce takes the side that matched. The joins are outer ones: a requisition whose part, unit
// or supplier is missing is still listed. LOSGROESSE gets no Spalte in the constructor, but the
// summary reads it from the grid; it is null for materials. The result names are used again by
// Spalte and GetAsStringByIndex, so a renamed one must be changed there too.
const char* const kSelect =
    "select anf.NUMMER, anf.DATUM, anf.TEILEART, "
    "case anf.TEILEART when 'A' then 'Fertigungsteil' when 'K' then 'Kaufteil' when 'M' then 'Material' "
    "when 'D' then 'Dienstleistung' else '<Nicht definiert>' end as TEILEART_BEZ, "
    "anf.TEILENR, coalesce(a.ARTIKELBEZ, m.MATBEZEICH) as BEZEICHNUNG, anf.MENGE, me.MENG_EINH, anf.TERMIN, "
    "anf.ERLEDIGT, anf.BENUTZER, anf.OBERAUFART, "
    // -1 and 0 stand for "none" in the order and document numbers: shown empty
    "iif(anf.OBERAUFNR > 0, anf.OBERAUFNR, null) as OBERAUFNR, iif(anf.OBERAUFPOS > 0, anf.OBERAUFPOS, null) as OBERAUFPOS, "
    "iif(anf.UNTERAUFNR > 0, anf.UNTERAUFNR, null) as UNTERAUFNR, "
    "iif(anf.UNTERAUFPOS > 0, anf.UNTERAUFPOS, null) as UNTERAUFPOS, "
    "iif(anf.BESTELLNR > 0, anf.BESTELLNR, null) as BESTELLNR, iif(anf.BESTPOS > 0, anf.BESTPOS, null) as BESTPOS, "
    "coalesce(a.LIEFERANT, m.LIEFERANT) as LIEFNR, l.SUCHNAME, "
    "cast(substring(anf.BEMERKUNG from 1 for 200) as varchar(200)) as BEMERKUNG, a.LOSGROESSE "
    "from ANFORDERUNG anf "
    "left outer join ARTIKEL a on (anf.TEILEART in ('A', 'K', 'D') and a.ARTIKELNR = anf.TEILENR) "
    "left outer join MATSTAMM m on (anf.TEILEART = 'M' and m.MATERIALNR_STR = anf.TEILENR) "
    "left outer join MENGEINH me on (me.NUMMER = anf.MEHNR) "
    "left outer join LIEFERST l on (l.LIEFNR = coalesce(a.LIEFERANT, m.LIEFERANT))";

} // namespace

// Bedingungen reads the combo boxes and number fields without a null check, so they must all exist
// before the list runs for the first time.
TFAnforderung::TFAnforderung(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFAnforderung"), QStringLiteral("Bedarfsliste"),
                     QStringLiteral("Anforderungen von Artikeln, Kaufteilen, Dienstleistungen und Material."));
    resize(1200, 700);
    // The filters, sort orders and Bedingungen all name their columns through the alias anf, which
    // a changed select has to keep.
    Abfrage_Setzen(Listen_Sql());
    Schluessel_Setzen(QStringLiteral("ANFORDERUNG"), QStringLiteral("NUMMER"));
    Berichte_Setzen({QStringLiteral("Bedarfsliste;1")});
    Spalte(QStringLiteral("DATUM"), QStringLiteral("Erstelldatum"));
    Spalte(QStringLiteral("MENGE"), QStringLiteral("Menge"), Summe);
    Spalte(QStringLiteral("MENG_EINH"), QStringLiteral("Mengeneinheit"));
    Spalte(QStringLiteral("TEILEART_BEZ"), QStringLiteral("Teileart"));
    Spalte(QStringLiteral("TEILENR"), QStringLiteral("Teilenummer"));
    Spalte(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Teilebezeichnung"), 30);
    Spalte(QStringLiteral("TERMIN"), QStringLiteral("Dispotermin"));
    Spalte(QStringLiteral("OBERAUFNR"), QStringLiteral("Auftragsnummer"));
    Spalte(QStringLiteral("OBERAUFPOS"), QStringLiteral("Auftragsposition"));
    Spalte(QStringLiteral("UNTERAUFNR"), QStringLiteral("Fertigungsauftragsnummer"));
    Spalte(QStringLiteral("BENUTZER"), QStringLiteral("Anwender"));
    Spalte(QStringLiteral("SUCHNAME"), QStringLiteral("Lieferant"));
    Spalte(QStringLiteral("ERLEDIGT"), QStringLiteral("Erledigt"));
    Spalte(QStringLiteral("BESTELLNR"), QStringLiteral("Bestellnummer"));
    Spalte(QStringLiteral("BEMERKUNG"), QStringLiteral("Bemerkung"), 30);
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Nummer"));
    // This pointer is kept because _Set_Teilenummer and Teilenummer work on the field; the user
    // filter below is not needed again.
    m_teilenummer = Filter(QStringLiteral("Teilenummer"), QStringLiteral("anf.TEILENR"));
    Filter(QStringLiteral("Anwender"), QStringLiteral("anf.BENUTZER"));
    // Each sort order ends in NUMMER, so that rows with the same date and part keep a fixed order
    // from run to run.
    Sortierung(QStringLiteral("Dispotermin"), QStringLiteral("anf.TERMIN, anf.TEILENR, anf.NUMMER"));
    Sortierung(QStringLiteral("Teilenummer"), QStringLiteral("anf.TEILENR, anf.TERMIN, anf.NUMMER"));
    Sortierung(QStringLiteral("Erstelldatum"), QStringLiteral("anf.DATUM, anf.NUMMER"));

    cbx_Status = new QComboBox(this);
    cbx_Status->setObjectName(QStringLiteral("cbx_Status"));
    cbx_Status->addItems({QStringLiteral("<Keine Auswahl>"), QStringLiteral("Offen"), QStringLiteral("Erledigt")});
    // A new window lists open requisitions; a caller that wants the done ones as well has to
    // choose index 0, as _Auftrag_Setzen does.
    cbx_Status->setCurrentIndex(1);
    cbx_Teileart = new QComboBox(this);
    cbx_Teileart->setObjectName(QStringLiteral("cbx_Teileart"));
    // The item data holds the letters of TEILEART, separated by commas. Bedingungen splits them
    // and _Set_Teileart finds an entry by them; the captions play no part in the condition.
    cbx_Teileart->addItem(QStringLiteral("<Keine Auswahl>"), QString());
    cbx_Teileart->addItem(QStringLiteral("Fertigungsteil"), QStringLiteral("A"));
    cbx_Teileart->addItem(QStringLiteral("Kaufteil"), QStringLiteral("K"));
    cbx_Teileart->addItem(QStringLiteral("Dienstleistung"), QStringLiteral("D"));
    cbx_Teileart->addItem(QStringLiteral("Material"), QStringLiteral("M"));
    // the purchasing list's kinds
    cbx_Teileart->addItem(QStringLiteral("Kaufteil, Material"), QStringLiteral("K,M"));
    // Both go in at place 0, so the one inserted last stands first: status at 0, part kind at 1.
    Filterleiste()->insertWidget(0, cbx_Teileart);
    Filterleiste()->insertWidget(0, cbx_Status);
    // Places 0 and 1 belong to the combo boxes. Each number filter takes two places, label and
    // then field: the order number gets 2 and 3, the last one, the purchase document, 10 and 11.
    int stelle = 2;
    // Capturing stelle by reference holds because this lambda is called only inside the
    // constructor. The handler connected in it lives as long as the field and therefore captures
    // nothing but this.
    const auto zahlfilter = [&](const char* name, const QString& titel) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        // The validator restrains typing only. Text set by the Filter_ methods gets past it, which
        // is why Bedingungen checks the number again.
        e->setValidator(new QIntValidator(e));
        e->setMaximumWidth(80);
        e->setPlaceholderText(titel);
        e->setToolTip(titel);
        auto* l = new QLabel(titel, this);
        l->setBuddy(e);
        Filterleiste()->insertWidget(stelle++, l);
        Filterleiste()->insertWidget(stelle++, e);
        connect(e, &QLineEdit::returnPressed, this, [this] { Aktualisieren(); });
        return e;
    };
    tAuftragNr = zahlfilter("tAuftragNr", QStringLiteral("Auftragsnummer"));
    tAufpos = zahlfilter("tAufpos", QStringLiteral("Position"));
    edFertAufNr = zahlfilter("edFertAufNr", QStringLiteral("Fertigungsauftrag"));
    edFertAufPos = zahlfilter("edFertAufPos", QStringLiteral("FA-Position"));
    edBestellNr = zahlfilter("edBestellNr", QStringLiteral("Bestellnummer"));

    Action_Neu->setText(QStringLiteral("Neue Anforderung erzeugen"));
    Action_Neu->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    Action_Aendern->setText(QStringLiteral("Aktuelle Anforderung ändern"));
    Action_Aendern->setShortcut(QKeySequence(Qt::Key_F2));
    Aktion_Anbieten(Action_Neu, true);
    Aktion_Anbieten(Action_Aendern, true);

    btnUebernahmeEinkaufsbeleg = fensterbau::knopf(this, QStringLiteral("btnUebernahmeEinkaufsbeleg"),
            QStringLiteral("Übernahme in neuen Einkaufsbeleg"));
    Knopfleiste()->insertWidget(0, btnUebernahmeEinkaufsbeleg);
    connect(btnUebernahmeEinkaufsbeleg, &QPushButton::clicked, this, [this] { _Uebernahme_Einkaufsbeleg(); });
    // the marked rows dragged onto the positions of a purchase document
    auto start = std::make_shared<QPoint>();
    // The handler captures both pointers by value and so shares one state across its calls: the
    // point where the movement began, and whether a movement with the button down is being
    // followed.
    auto ziehen = std::make_shared<bool>(false);
    grd_Liste->OnMouseMove = [this, start, ziehen](mv::comp::TwowCustomDBGrid&, QMouseEvent& e) {
        if (!(e.buttons() & Qt::LeftButton)) {
            *ziehen = false;
            return;
        }
        // The first move with the button down only notes its position; a drag can start at the
        // earliest with the next one.
        if (!*ziehen) {
            *ziehen = true;
            *start = e.position().toPoint();
            return;
        }
        // The distance is the sum of both directions: with a start distance of 10, a move by 6 and
        // 5 gives 11 and starts the drag, 6 and 3 gives 9 and does not. Without a marked row there
        // is nothing to drag.
        if ((e.position().toPoint() - *start).manhattanLength() < QApplication::startDragDistance()
            || Gewaehlte_Schluessel().isEmpty())
            return;
        *ziehen = false;
        // The state was reset before this call, so a move after the drag measures from a new start
        // point and not from the old one.
        mv::vcl::guarded([this] { _Anforderungen_Ziehen(); });
    };

    BtFertigungsAuftrag = fensterbau::knopf(this, QStringLiteral("BtFertigungsAuftrag"),
            QStringLiteral("Übernahme in Fertigungsauftrag"));
    BtFertigungsAuftrag->setToolTip(QStringLiteral("Erzeugen eines Fertigungsauftrags aus den ausgewählten Positionen"));
    Knopfleiste()->insertWidget(1, BtFertigungsAuftrag);
    btn_ZusammenfassungAnforderungen = fensterbau::knopf(this, QStringLiteral("btn_ZusammenfassungAnforderungen"),
            QStringLiteral("Zusammenfassung"));
    Knopfleiste()->insertWidget(2, btn_ZusammenfassungAnforderungen);
    connect(btn_ZusammenfassungAnforderungen, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btn_ZusammenfassungAnforderungenClick(); }); });
    connect(BtFertigungsAuftrag, &QPushButton::clicked, this, [this] { _Uebernahme_Fertigungsauftrag(); });

    // An existing T_dataBestell is shared; only when there is none does the window create one with
    // itself as owner. The take-over and delete methods test the pointer each time they run.
    if (!_dataBestell)
        new T_dataBestell(this);
}

// The requisitions are read here only to see whether any is done already; the take-over itself
// gets the numbers. One question covers the whole selection, however many done ones it holds.
void TFAnforderung::_Uebernahme_Fertigungsauftrag()
{
    if (!_dataBestell)
        return;
    QList<int> nummern;
    bool erledigte = false;
    for (const QString& s : Gewaehlte_Schluessel())
        nummern << s.toInt();
    for (const TAnforderungZeile& z : TBedarfsuebernahme(_dataBestell)._Anforderungen_Lesen(nummern))
        erledigte = erledigte || z.Erledigt == QLatin1String("J");
    if (erledigte
        && mv::vcl::messageDlg(QStringLiteral("Achtung! Sie haben erledigte Anforderungen ausgewählt.\n\rIst die Auswahl "
                                              "gültig?"),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    // At this point erledigte can be true only if the user has agreed, so it passes that consent
    // on. A FertAufNr of -1 asks for a new production order.
    const TErgebnis<int> uebernommen = TFertigungsuebernahme(_dataBestell)._Uebernahme(nummern, FertAufNr, erledigte);
    if (!_Ergebnis_Zeigen(uebernommen,
                          QStringLiteral("TFAnforderung._FertigungsAuftrag_Erzeugen_Unterschiedliche_Teile()")))
        return;
    // The value is read only after _Ergebnis_Zeigen has let the result pass; a failed one has
    // already left the method.
    const int auftrag = *uebernommen;
    Letzter_Fertigungsauftrag = auftrag;
    Aktualisieren();
    // the user learns which production order the requisitions went into
    if (FertAufNr > 0) {
        mv::vcl::messageDlg(QStringLiteral("Die Anforderungen wurden in den Fertigungsauftrag %1 übernommen.").arg(auftrag),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // Only a newly created order is offered for opening; a take-over into the order the list came
    // from has returned above with a plain message.
    if (mv::vcl::messageDlg(QStringLiteral("Der Fertigungsauftrag %1 wurde erzeugt.\r\nMöchten Sie den "
                                           "Fertigungsauftrag jetzt öffnen?")
                                .arg(auftrag),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        == mv::vcl::mrYes)
        _Lagerauftrag_Oeffnen(auftrag);
}

// Marked rows take precedence over the key passed in: with 12 and 15 marked and the key 9, 12 and
// 15 are deleted. The key counts only when nothing is marked, and with neither the user is asked
// to choose.
void TFAnforderung::Satz_Loeschen(const QString& Schluessel)
{
    if (!_dataBestell)
        return;
    QList<int> nummern;
    for (const QString& s : Gewaehlte_Schluessel())
        nummern << s.toInt();
    if (nummern.isEmpty() && !Schluessel.isEmpty())
        nummern << Schluessel.toInt();
    if (nummern.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie eine Anforderung zum Löschen."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (mv::vcl::messageDlg(QStringLiteral("Sollen die gewählten Anforderungen wirklich gelöscht werden?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // The deletion fills this list while it works. The messages appear one by one after it has
    // succeeded; on failure only the result itself is shown and the list is not run again.
    QStringList meldungen;
    if (!_Ergebnis_Zeigen(TFertigungsuebernahme(_dataBestell)._Anforderungen_Loeschen(nummern, &meldungen),
                          QStringLiteral("TFAnforderung.act_AnforderungLoeschenExecute()")))
        return;
    for (const QString& m : meldungen)
        mv::vcl::messageDlg(m, mv::vcl::MsgType::Information, mv::vcl::mbOK);
    Aktualisieren();
}

QString TFAnforderung::Listen_Sql()
{
    return QLatin1String(kSelect);
}

// An index outside the selector is drawn to its nearest end: -1 becomes 0, 5 becomes 2.
void TFAnforderung::_Set_Anforderungsstatus(int Index)
{
    cbx_Status->setCurrentIndex(qBound(0, Index, 2));
}

// The kind is also kept for erfassen, which hands it to the capture dialog. Only Art 1 reads the
// firm's setting, and just "J", blanks aside, enables the button; any other Art enables it at
// once.
void TFAnforderung::_Set_Bedarfslistenart(int Art)
{
    Bedarfslistenart = Art;
    // the production list takes over into purchase documents only where the
    // firm allows it
    btnUebernahmeEinkaufsbeleg->setEnabled(
        Art != 1
        || T_dataBestell::_Parameter_Text(QStringLiteral("Anforderung_Fertigung_Freigabe_Uebernahme_EKBeleg"),
                                          QStringLiteral("N"))
                   .trimmed()
               == QLatin1String("J"));
}

// The letters must match an entry's data as a whole: "K,M" is found, "M,K" is not. findData then
// gives -1, which becomes 0, the entry without a restriction.
void TFAnforderung::_Set_Teileart(const QString& Arten)
{
    cbx_Teileart->setCurrentIndex(qMax(0, cbx_Teileart->findData(Arten)));
}

void TFAnforderung::_Set_Teilenummer(const QString& TeileNr)
{
    if (m_teilenummer)
        m_teilenummer->setText(TeileNr);
}

QString TFAnforderung::Teilenummer() const
{
    return m_teilenummer ? m_teilenummer->text() : QString();
}

// Adds one condition for each filter that is set and puts its value into Werte under the name used
// in the SQL. An order number of 4711 gives "anf.OBERAUFNR = :F_OBERAUFNR" with F_OBERAUFNR =
// 4711. An empty field adds nothing.
void TFAnforderung::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    // whole numbers, bound; a text that is none finds nothing
    const std::pair<QLineEdit*, const char*> zahlen[] = {{tAuftragNr, "OBERAUFNR"},
                                                         {tAufpos, "OBERAUFPOS"},
                                                         {edFertAufNr, "UNTERAUFNR"},
                                                         {edFertAufPos, "UNTERAUFPOS"},
                                                         {edBestellNr, "BESTELLNR"}};
    for (const auto& [feld, spalte] : zahlen) {
        const QString text = feld->text().trimmed();
        if (text.isEmpty())
            continue;
        bool ok = false;
        const int n = text.toInt(&ok);
        if (!ok) {
            // Leaving the condition out would list everything, as if the field were empty; a
            // condition that is never true shows the user that the entry matches nothing.
            Sql << QStringLiteral("1 = 0");
            continue;
        }
        // The same name goes into the SQL and into Werte. It is built from the column, so it is
        // different for each of the five fields and cannot meet the TEILEART names below.
        const QString name = QStringLiteral("F_") + QLatin1String(spalte);
        Sql << QStringLiteral("anf.%1 = :%2").arg(QLatin1String(spalte), name);
        Werte.insert(name, n);
    }
    // A requisition whose ERLEDIGT is null counts as open; a plain comparison with null would drop
    // it from the list.
    if (cbx_Status->currentIndex() == 1)
        Sql << QStringLiteral("coalesce(anf.ERLEDIGT, 'N') <> 'J'");
    else if (cbx_Status->currentIndex() == 2)
        Sql << QStringLiteral("anf.ERLEDIGT = 'J'");
    const QStringList arten = cbx_Teileart->currentData().toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (arten.isEmpty())
        return;
    QStringList namen;
    for (const QString& a : arten) {
        // The number is the list's size before the new name is added: "K,M" gives :TEILEART0 with
        // K and :TEILEART1 with M. Werte takes the name without the colon, hence mid(1).
        namen << QStringLiteral(":TEILEART") + QString::number(namen.size());
        Werte.insert(namen.last().mid(1), a);
    }
    Sql << QStringLiteral("anf.TEILEART in (%1)").arg(namen.join(QStringLiteral(", ")));
    // bought parts, materials and services go to purchasing, production
    // parts alone into production
    const bool einkauf = !arten.filter(QRegularExpression(QStringLiteral("^[KMD]$"))).isEmpty();
    // One purchasing kind among the letters is enough: "K,M" enables the purchase button and
    // disables the production one, "A" does the reverse.
    btnUebernahmeEinkaufsbeleg->setEnabled(einkauf);
    BtFertigungsAuftrag->setEnabled(!einkauf);
}

// The questions about the selection, the supplier, merging and the target come before _In_Beleg or
// _In_Neuen_Beleg is called, so an answer that stops the take-over leaves this method before those
// write. Only the blanket-order positions are picked afterwards, because they are assigned to
// positions of the new document.
void TFAnforderung::_Uebernahme_Einkaufsbeleg()
{
    if (!_dataBestell)
        return;
    QList<int> nummern;
    for (const QString& s : Gewaehlte_Schluessel())
        nummern << s.toInt();
    TBedarfsuebernahme uebernahme(_dataBestell);
    const QList<TAnforderungZeile> zeilen = uebernahme._Anforderungen_Lesen(nummern);
    // An empty reason means the selection may go on. The code below calls zeilen.first(), which
    // needs at least one row, so the check has to give a reason for an empty selection.
    const QString grund = uebernahme._Auswahl_Pruefen(zeilen);
    if (!grund.isEmpty()) {
        mv::vcl::messageDlg(grund, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    // opened from a purchase document: its supplier against the parts' own
    int belegLieferant = 0;
    // When this returns true, belegLieferant holds a supplier above 0. Without an opening document
    // it stays 0 and is not used, since the comparison below is skipped.
    if (Beleg_BestellNr > 0 && !belegLieferantPruefen(zeilen, belegLieferant))
        return;
    // Equal parts are merged into one position unless the setting is "N". With "N" the user is
    // asked if the selection contains equal parts; otherwise each requisition keeps its own
    // position. Without _dataGlobal the setting is empty, and merging applies.
    bool zusammenfassen = true;
    const QString einstellung = _dataGlobal ? _dataGlobal->BEDARFSLISTE_ZUSAMMENFASSEN.trimmed().toUpper() : QString();
    if (einstellung == QLatin1String("N") && TBedarfsuebernahme::_Gleiche_Teile_Pruefen(zeilen))
        zusammenfassen = mv::vcl::messageDlg(QStringLiteral("Es sind Positionen mit gleicher Teile-/Materialnummer "
                                                            "ausgewählt.\r\nSollen diese zu einer Bestellposition "
                                                            "zusammengefasst werden?"),
                                             mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
                         == mv::vcl::mrYes;
    else if (einstellung == QLatin1String("N"))
        zusammenfassen = false;
    // a date the first part's delivery time cannot keep: said, and go on
    const QString lieferzeit = uebernahme._Lieferzeit_Hinweis(zeilen.first(), zusammenfassen);
    if (!lieferzeit.isEmpty())
        mv::vcl::messageDlg(lieferzeit, mv::vcl::MsgType::Information, mv::vcl::mbOK);

    // into the document the list was opened from, unless the first part has
    // another supplier and the user wants a new document for it
    bool neuerBeleg = Beleg_BestellNr <= 0;
    // Only the first row decides whether to ask. With supplier 100 in the document, a first part
    // of supplier 100 goes straight in, one of supplier 205 brings up the question. A part without
    // a supplier differs from 100 as well and is asked about too.
    if (!neuerBeleg
        && uebernahme._Lieferant_Des_Teils(zeilen.first().TeileArt, zeilen.first().TeileNr) != belegLieferant) {
        auto* frage = mv::vcl::createForm<TFAnforderung_Uebernahme_EKBeleg>(this);
        frage->showModal();
        // Both answers are copied before free(), because the form must not be touched after it.
        const bool abgebrochen = frage->Abgebrochen;
        neuerBeleg = frage->Neuer_Beleg;
        frage->free();
        if (abgebrochen) {
            mv::vcl::messageDlg(QStringLiteral("Die Übernahme der Anforderung(en) wurde abgebrochen."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
            return;
        }
    }

    // Starts as cancelled only to have a value; both branches below set it or leave the method.
    TErgebnis<int> beleg = TErgebnis<>::Abgebrochen();
    if (!neuerBeleg) {
        // _In_Beleg reports on positions, while the rest of this method needs the document number.
        // Success is therefore turned into Beleg_BestellNr, and a failure is passed on as it is.
        const TErgebnis<int> positionen = uebernahme._In_Beleg(nummern, Beleg_BestellNr, zusammenfassen);
        beleg = positionen ? TErgebnis<int>(Beleg_BestellNr) : TErgebnis<int>(positionen);
    } else {
        // a new document of the kind the user chooses, for the part's supplier
        auto* wahl = mv::vcl::createForm<TFBestellNeu>(this);
        wahl->showModal();
        const int art = wahl->Belegart();
        wahl->free();
        QString belegart, mkkz, mkabruf;
        // A chosen value that stands for no kind of document ends the take-over here without a
        // message, before the new document is written.
        if (!T_dataBestell::_Belegart_Spalten(art, belegart, mkkz, mkabruf))
            return;
        beleg = uebernahme._In_Neuen_Beleg(nummern, belegart, mkkz, mkabruf, zusammenfassen);
        // a call-off: each position draws on a blanket-order position the user picks
        if (beleg && mkabruf == QLatin1String("J"))
            rahmenpositionenWaehlen(*beleg);
    }
    // The list runs again after a failure too, so that it shows what the database holds now.
    // Letzter_Beleg keeps its earlier value in that case.
    if (!_Ergebnis_Zeigen(beleg, QStringLiteral("TFAnforderung._AnfrBest_Erzeugen()"))) {
        Aktualisieren();
        return;
    }
    Letzter_Beleg = *beleg;
    Aktualisieren();
    // the document in the purchase form
    if (Formularregister().vorhanden(QStringLiteral("TFBestell"))) {
        // The form is created by its registered name, with the document number as its key. If the
        // register has no such form, the message in the other branch names the document instead.
        mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFBestell"), nullptr, TFormularSchluessel(*beleg));
        if (f)
            f->show();
    } else {
        mv::vcl::messageDlg(QStringLiteral("Die Anforderungen wurden in Bestellung ") + QString::number(*beleg)
                                + QStringLiteral(" übernommen."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
    }
}

// Runs after the call-off has been written and needs _dataBestell, which the caller has tested.
// Each position is assigned separately, so skipping one or failing on it does not stop the rest.
void TFAnforderung::rahmenpositionenWaehlen(int AbrufNr)
{
    TBedarfsuebernahme uebernahme(_dataBestell);
    const int lieferant = uebernahme._Beleg_Lieferant(AbrufNr);
    // The positions are fetched once before the first picker opens; assignments made in the loop
    // do not change which ones are visited.
    for (int satz : _dataBestell->_Positionen_Ohne_Rahmen(AbrufNr)) {
        auto* liste = mv::vcl::createForm<TFBestPosUebersicht>(this);
        // The supplier has to be in the field before _Einstellen and showModal, so that the picker
        // starts with it. Without a supplier the field is left alone.
        if (lieferant > 0)
            liste->edLieferantenNr->setText(QString::number(lieferant));
        liste->ip_Kopf->SetCaption(QStringLiteral("Bitte zugehörige Rahmenbestellung auswählen!"));
        liste->_Einstellen();
        liste->showModal();
        // the picker names the blanket order and position taken last
        const TAuswahl a = _Auswahl_Von(liste);
        liste->free();
        const int rahmen = a.Nummer.toInt();
        const int position = a.Name.toInt();
        // Here a.Name carries the position number, not a name. A text that is no number becomes 0,
        // so a closed picker or an incomplete choice leaves this position without a blanket order.
        if (a.Gewaehlt && rahmen > 0 && position > 0)
            _Ergebnis_Zeigen(_dataBestell->_Rahmenposition_Zuordnen(satz, rahmen, position),
                             QStringLiteral("T_dataBestell._Rahmenposition_Zuordnen()"));
    }
}

// Packs the numbers only, not the row contents. The object is new on each call and belongs to the
// caller; _Anforderungen_Ziehen passes it to QDrag, which takes it over.
QMimeData* TFAnforderung::_Ziehdaten() const
{
    QList<int> nummern;
    for (const QString& s : Gewaehlte_Schluessel())
        nummern << s.toInt();
    return TBedarfsuebernahme::_Ziehdaten(nummern);
}

void TFAnforderung::_Anforderungen_Ziehen()
{
    auto* zug = new QDrag(grd_Liste);
    zug->setMimeData(_Ziehdaten());
    // exec returns only when the drag has ended, so the list below is run after the drop and not
    // while it is still going on. Qt disposes of the QDrag itself.
    zug->exec(Qt::CopyAction);
    // the requisitions the document took over are done now
    Aktualisieren();
}

// Expects Beleg_BestellNr above 0, which the caller has checked. The questions go from the
// document to the parts, and the first refusal ends them. LiefNr is set only once the question
// about the print is settled.
bool TFAnforderung::belegLieferantPruefen(const QList<TAnforderungZeile>& Zeilen, int& LiefNr)
{
    TBedarfsuebernahme uebernahme(_dataBestell);
    const QString nr = QString::number(Beleg_BestellNr);
    if (uebernahme._Beleg_Gedruckt(Beleg_BestellNr)
        && mv::vcl::messageDlg(QStringLiteral("Achtung! Bestellung wurde bereits gedruckt.\r\nBitte drucken Sie die "
                                              "Bestellung nach\r\nAbschluss der Übernahme erneut aus.\r\n\r\nMöchten Sie "
                                              "den Vorgang fortsetzen?"),
                               mv::vcl::MsgType::Warning, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return false;
    LiefNr = uebernahme._Beleg_Lieferant(Beleg_BestellNr);
    if (LiefNr <= 0) {
        mv::vcl::messageDlg(QStringLiteral("Sie haben in der Bestellung keinen Lieferanten eingetragen."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
    // a part of another master supplier only when the user says so
    for (const TAnforderungZeile& z : Zeilen) {
        // A part without a supplier of its own passes silently. With 100 in the document, parts of
        // supplier 0, 100 and 205 lead to one question, for the 205. It is asked for each row, so
        // the same part in two rows asks twice.
        const int teil = uebernahme._Lieferant_Des_Teils(z.TeileArt, z.TeileNr);
        if (teil <= 0 || teil == LiefNr)
            continue;
        if (mv::vcl::messageDlg(QStringLiteral("Der in Bestellung ") + nr + QStringLiteral(" eingetragene Lieferant (")
                                    + QString::number(LiefNr) + QStringLiteral(") ist nicht mit dem\r\nim Artikel '")
                                    + z.TeileNr + QStringLiteral("' hinterlegten Lieferanten (") + QString::number(teil)
                                    + QStringLiteral(") identisch.\r\nMöchte Sie die Position trotzdem übernehmen?"),
                                mv::vcl::MsgType::Warning, mv::vcl::mbYesNo)
            != mv::vcl::mrYes)
            return false;
    }
    return true;
}

// Copies all rows of the grid into the dialog, not just the marked ones; the marked numbers go
// along separately. OK replaces the marks in the list with the dialog's choice, while cancelling
// keeps them and only returns to the row that was current.
void TFAnforderung::btn_ZusammenfassungAnforderungenClick()
{
    // The caption is compared here, not the letter in the item data, so it has to stay the same as
    // the entry added in the constructor. The combined and the unrestricted entry are refused as
    // well.
    if (cbx_Teileart->currentText() != QLatin1String("Fertigungsteil")) {
        mv::vcl::messageDlg(QStringLiteral("Die Zusammenfassung für Einkaufsteile\r\nsteht derzeit nicht zur Verfügung."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // Without an open query there are no rows to hand over.
    if (!qry_Liste->active())
        return;
    QSet<int> markiert;
    for (const QString& s : Gewaehlte_Schluessel())
        markiert << s.toInt();
    QList<TZfAnforderung> zeilen;
    for (int i = 0; i < grd_Liste->Count(); ++i) {
        TZfAnforderung z;
        z.Nummer = grd_Liste->GetAsStringByIndex(i, QStringLiteral("NUMMER")).toInt();
        z.TeileNr = grd_Liste->GetAsStringByIndex(i, QStringLiteral("TEILENR"));
        z.TeileBez = grd_Liste->GetAsStringByIndex(i, QStringLiteral("BEZEICHNUNG"));
        // The C locale expects a point as the decimal separator, whatever the user's settings are:
        // "12.5" becomes 12.5. A text that is no number, such as an empty lot size, becomes 0.
        z.Losgroesse = QLocale::c().toDouble(grd_Liste->GetAsStringByIndex(i, QStringLiteral("LOSGROESSE")));
        z.Menge = QLocale::c().toDouble(grd_Liste->GetAsStringByIndex(i, QStringLiteral("MENGE")));
        // The first ten characters are the date part, year-month-day; a time behind it is cut off
        // because the date format would not accept it. An empty date gives an invalid QDate.
        z.Termin = QDate::fromString(grd_Liste->GetAsStringByIndex(i, QStringLiteral("TERMIN")).left(10), Qt::ISODate);
        zeilen << z;
    }
    // Noted before the dialog opens, so that cancelling can return to this row.
    const QString aktuell = Aktueller_Schluessel();
    auto* d = mv::vcl::createForm<TFAnforderung_ZusammenfassungFertigungsteile>(this);
    d->_Anforderungen_Laden(zeilen, markiert);
    const bool ok = d->showModal() == mv::vcl::mrOk;
    const QList<int> auswahl = d->Auswahl();
    d->free();
    if (ok)
        _Auswahl_Aus_Zusammenfassung(auswahl);
    else if (!aktuell.isEmpty())
        grd_Liste->Locate(QStringLiteral("NUMMER"), aktuell.toInt());
}

// The old marks go first, otherwise they would be added to the new choice. Locate moves to the row
// and SetSelected marks the row reached; a number the list does not show is passed over.
void TFAnforderung::_Auswahl_Aus_Zusammenfassung(const QList<int>& Nummern)
{
    grd_Liste->SelectNone();
    for (int n : Nummern)
        if (grd_Liste->Locate(QStringLiteral("NUMMER"), n))
            grd_Liste->SetSelected(true);
}

// Captions and text are compared in upper case and the first match wins: "erl" gives "Erledigt",
// index 2. An empty text is the beginning of every caption and so ends at index 0, just like a
// text that fits none.
void TFAnforderung::_Set_Anforderungsstatus(const QString& Text)
{
    const QString gesucht = Text.trimmed().toUpper();
    for (int i = 0; i < cbx_Status->count(); ++i)
        if (cbx_Status->itemText(i).trimmed().toUpper().startsWith(gesucht)) {
            cbx_Status->setCurrentIndex(i);
            return;
        }
    cbx_Status->setCurrentIndex(0);
}

// All four fields are emptied first, since a value left in the other pair would narrow the result
// further. (4711, 2, false) puts 4711 into tAuftragNr and 2 into tAufpos; with true the same
// numbers go into edFertAufNr and edFertAufPos.
void TFAnforderung::_Auftrag_Setzen(int AuftragNr, int AufPos, bool AnDiesenAuftrag)
{
    for (QLineEdit* e : {tAuftragNr, tAufpos, edFertAufNr, edFertAufPos})
        e->clear();
    QLineEdit* nr = AnDiesenAuftrag ? edFertAufNr : tAuftragNr;
    QLineEdit* pos = AnDiesenAuftrag ? edFertAufPos : tAufpos;
    nr->setText(QString::number(AuftragNr));
    if (AufPos > 0)
        pos->setText(QString::number(AufPos));
    // The position may have requisitions that are done already, and the default status would hide
    // them. It has to be set before the list runs.
    _Set_Anforderungsstatus(0);
    BtStartenClick();
}

// The list must run first, because a requisition just written is not among the rows loaded before.
// If the filters keep it out, Locate fails and no row is marked.
void TFAnforderung::Starten(int LocateNummer)
{
    Aktualisieren();
    if (LocateNummer <= 0)
        return;
    grd_Liste->SelectNone();
    if (grd_Liste->Locate(QStringLiteral("NUMMER"), LocateNummer))
        grd_Liste->SetSelected(true);
}

QString TFAnforderung::Filtertext_tAuftragNr() const { return tAuftragNr->text(); }
QString TFAnforderung::Filtertext_tAufpos() const { return tAufpos->text(); }
QString TFAnforderung::Filtertext_edFertAufNr() const { return edFertAufNr->text(); }
QString TFAnforderung::Filtertext_edFertAufPos() const { return edFertAufPos->text(); }
QString TFAnforderung::Filtertext_edBestellNr() const { return edBestellNr->text(); }
// These setters change the field and do not run the list, so a caller can set several filters and
// then start it once.
void TFAnforderung::Filter_tAuftragNr(const QString& Text) { tAuftragNr->setText(Text.trimmed()); }
void TFAnforderung::Filter_tAufpos(const QString& Text) { tAufpos->setText(Text.trimmed()); }
void TFAnforderung::Filter_edFertAufNr(const QString& Text) { edFertAufNr->setText(Text.trimmed()); }
void TFAnforderung::Filter_edFertAufPos(const QString& Text) { edFertAufPos->setText(Text.trimmed()); }
void TFAnforderung::Filter_edBestellNr(const QString& Text) { edBestellNr->setText(Text.trimmed()); }

// The dialog gets its settings before showModal and is read before free(). The number is read back
// from it because a new requisition has none when the dialog opens.
int TFAnforderung::erfassen(int Modus, int Nummer, const QString& Teileart)
{
    static const QString kArten = QStringLiteral("AKDM");
    auto* d = mv::vcl::createForm<TFAnforderung_Erfassen>(this);
    d->Modus = Modus;
    d->AnforderungNr = Nummer;
    // The place of the letter is the index in the dialog: A 0, K 1, D 2, M 3, so the order of
    // kArten must agree with it. An unknown or empty kind gives -1 and then 0 on the next line;
    // Modus 0 passes 4 whatever the kind.
    const int art = Teileart.isEmpty() ? -1 : int(kArten.indexOf(Teileart.trimmed().toUpper()));
    d->Teileart_Index = Modus == 0 ? 4 : (art < 0 ? 0 : art);
    d->Bedarfslistenart = Bedarfslistenart;
    d->showModal();
    const bool abgebrochen = d->Abgebrochen;
    const int nr = d->AnforderungNr;
    d->free();
    return abgebrochen ? -1 : nr;
}

void TFAnforderung::act_NeueAnforderungExecute()
{
    // A result of -1 means cancelled, and the list then keeps its rows and marks.
    const int nr = erfassen(0, -1, QString());
    if (nr != -1)
        Starten(nr);
}

// Counts the rows in the grid, so the number in the title follows the filters.
void TFAnforderung::Geladen()
{
    ip_Kopf->SetTitle(QStringLiteral("Bedarfsliste [Anzahl Anforderungen: %1]").arg(grd_Liste->Count()));
}

// A key that is no number above 0 ends here without opening the dialog.
void TFAnforderung::Satz_Aendern(const QString& Schluessel)
{
    const int nummer = Schluessel.toInt();
    if (nummer <= 0)
        return;
    QString art;
    {
        // The kind is read fresh from the database instead of from the grid. The transaction has a
        // block of its own, so it is finished before the modal dialog opens and does not stay open
        // while the user is typing.
        mv::db::Transaction t;
        t.setParams(datenzugriff::rcParameter());
        datenzugriff::gebunden(&t);
        TransaktionsWaechter ta(&t);
        art = datenzugriff::wert(&t, QStringLiteral("select TEILEART from ANFORDERUNG where NUMMER = :N"),
                               {{QStringLiteral("N"), nummer}})
                  .toString();
        ta.festschreiben();
    }
    erfassen(1, nummer, art);
    // closing the dialog without a button runs the list as after saving
    Starten(nummer);
}
