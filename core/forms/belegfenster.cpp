/*
 * Builds the window frame around the head record: the number bar, the positions area and the two
 * button rows, placed into the layout that TFSatzfenster has already made. The number field, the
 * picker and the step buttons all lead to Laden, and Satz_Geladen then fills the number field,
 * reads the positions and calls the subclass hook. Change notices reach the same reading through
 * Aenderung_Gemeldet. A subclass may remove the positions objects or the number bar in its
 * constructor; their pointers are null from then on, so the shared methods test them before use.
 */
#include "core/forms/belegfenster.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/bereichszugriff.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

TFBelegfenster::TFBelegfenster(QWidget* owner) : TFSatzfenster(owner)
{
    resize(1000, 700);
    // The base constructor must have set a QVBoxLayout by now, as the cast is unchecked and the
    // insertions below count on its items.
    auto* haupt = static_cast<QVBoxLayout*>(layout());

    // the number search and the steps, under the head panel
    auto* suche = m_nummernleiste = new QHBoxLayout;
    edt_Nummer = benannt(new QLineEdit(this), "edt_Nummer");
    edt_Nummer->setMaximumWidth(140);
    btn_Liste = mv::vcl::button(this, QStringLiteral("btn_Liste"), QStringLiteral("Liste F8"));
    btn_Erster = mv::vcl::button(this, QStringLiteral("btn_Erster"), QStringLiteral("|<"));
    btn_Zurueck = mv::vcl::button(this, QStringLiteral("btn_Zurueck"), QStringLiteral("<"));
    btn_Vor = mv::vcl::button(this, QStringLiteral("btn_Vor"), QStringLiteral(">"));
    btn_Letzter = mv::vcl::button(this, QStringLiteral("btn_Letzter"), QStringLiteral(">|"));
    suche->addWidget(edt_Nummer);
    for (QPushButton* b : {btn_Liste, btn_Erster, btn_Zurueck, btn_Vor, btn_Letzter})
        suche->addWidget(b);
    suche->addStretch(1);
    haupt->insertLayout(1, suche);

    // the positions, between the head's fields and the detail pages
    ta_Positionen = fensterbau::transaktion(this, "ta_Positionen");
    qry_Positionen = benannt(new mv::db::Query(this), "qry_Positionen");
    qry_Positionen->setTransaction(ta_Positionen);
    ds_Positionen = benannt(new mv::db::DataSource(this), "ds_Positionen");
    ds_Positionen->setDataSet(qry_Positionen);
    // The window only reads positions, so the source must not put the query into edit mode by
    // itself.
    ds_Positionen->setAutoEdit(false);
    pnl_Positionen = benannt(new QWidget(this), "pnl_Positionen");
    auto* pos = new QVBoxLayout(pnl_Positionen);
    pos->setContentsMargins(0, 0, 0, 0);
    grd_Positionen = benannt(new mv::comp::TwowDBGrid(pnl_Positionen), "grd_Positionen");
    grd_Positionen->ReadOnly = true;
    grd_Positionen->MultiSelect = true;
    grd_Positionen->SetOptions(grd_Positionen->Options() | mv::comp::RowSelect);
    grd_Positionen->SetDataCache(false);
    grd_Positionen->SetDataSource(ds_Positionen);
    pos->addWidget(grd_Positionen, 1);
    lbl_Summen = benannt(new QLabel(pnl_Positionen), "lbl_Summen");
    lbl_Summen->hide();
    pos->addWidget(lbl_Summen);
    auto* positionsZeile = new QHBoxLayout;
    positionsZeile->addStretch(1);
    pos->addLayout(positionsZeile);
    m_positionsaktionen = new TKnopfzeile(this, positionsZeile, pnl_Positionen);
    pnl_Positionen->hide();
    // Inserting at the index of pc_Details pushes the detail pages one place down; stretch 2 sets
    // the panel's share of the spare height.
    haupt->insertWidget(haupt->indexOf(pc_Details), pnl_Positionen, 2);

    // the document's actions and its output, above "Speichern" and "Abbrechen"
    auto* belegZeile = new QHBoxLayout;
    belegZeile->addStretch(1);
    // count() - 1 is the index of the last item, so the new row lands just before it: with five
    // items it becomes index 4 and the old last one moves to 5.
    haupt->insertLayout(haupt->count() - 1, belegZeile);
    m_belegaktionen = new TKnopfzeile(this, belegZeile);
    btn_Ausgabe = m_belegaktionen->Knopf("btn_Ausgabe", QStringLiteral("Ausgabe"), [this] { Ausgabe(); });
    btn_Ausgabe->hide();

    connect(edt_Nummer, &QLineEdit::returnPressed, this,
            [this] { mv::vcl::guarded([this] { Laden(edt_Nummer->text().trimmed()); }); });
    connect(btn_Liste, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Liste(); }); });
    // The numbers are the step codes of Blaettern, which do not follow the button order: 0 first,
    // 2 previous, 3 next, 1 last.
    const QList<QPair<QPushButton*, int>> schritte{{btn_Erster, 0}, {btn_Zurueck, 2}, {btn_Vor, 3}, {btn_Letzter, 1}};
    // The code is copied into r because the lambda runs long after the loop variable is gone.
    for (const auto& [b, richtung] : schritte)
        connect(b, &QPushButton::clicked, this, [this, r = richtung] { mv::vcl::guarded([this, r] { Blaettern(r); }); });
}

TFBelegfenster::~TFBelegfenster() = default;

// --- declaration -------------------------------------------------------------------------------

void TFBelegfenster::Beleg_Einrichten(const QString& Klasse, const QString& Bezeichnung, const QString& Tabelle,
                                      const QString& Schluesselfeld, const QString& Generator)
{
    Satz_Einrichten(Klasse, Bezeichnung, Tabelle, Schluesselfeld, Generator);
}

void TFBelegfenster::Beleg_Eigener_Kopf(const QString& Klasse, const QString& Bezeichnung, const QString& Tabelle,
                                        const QString& Schluesselfeld)
{
    Satz_Eigener_Kopf(Klasse, Bezeichnung, Tabelle, Schluesselfeld);
}

void TFBelegfenster::Positionen_Eigene(QWidget* Raster)
{
    // From here on Positionen_Laden calls the hook Positionen_Lesen instead of running the base's
    // query.
    m_eigenePositionen = true;
    // Users go before what they use: the grid before its source, the source before the query, the
    // query before its transaction.
    delete grd_Positionen;
    delete ds_Positionen;
    delete qry_Positionen;
    delete ta_Positionen;
    // FormCreate, doDestroy, Aktuelle_Position and Gewaehlte_Positionen test these pointers, so
    // none may be left dangling.
    grd_Positionen = nullptr;
    ds_Positionen = nullptr;
    qry_Positionen = nullptr;
    ta_Positionen = nullptr;
    if (!Raster)
        return;
    // a widget already placed in the window (a page) stays where it is
    const bool platziert = Raster->parentWidget() && Raster->parentWidget() != this
                           && Raster->parentWidget() != pnl_Positionen;
    // A widget with a place of its own is not moved, and the panel is not shown here.
    if (platziert)
        return;
    // Index 0 keeps the widget above the sums line and the position buttons; the layout also makes
    // the panel its parent.
    static_cast<QVBoxLayout*>(pnl_Positionen->layout())->insertWidget(0, Raster, 1);
    pnl_Positionen->show();
}

void TFBelegfenster::Nummernleiste_Aus()
{
    // A Qt layout does not own its widgets, so they are deleted one by one before the layout
    // itself.
    for (QWidget* w : std::initializer_list<QWidget*>{edt_Nummer, btn_Liste, btn_Erster, btn_Zurueck, btn_Vor,
                                                      btn_Letzter})
        delete w;
    delete m_nummernleiste;
    m_nummernleiste = nullptr;
    edt_Nummer = nullptr;
    btn_Liste = btn_Erster = btn_Zurueck = btn_Vor = btn_Letzter = nullptr;
}

void TFBelegfenster::Positionen_Einrichten(const QString& Select, const QString& Schluesselfeld,
                                           const QList<QPair<QString, QString>>& Spalten)
{
    // Needs the base's query and grid, so it cannot follow Positionen_Eigene. The select must
    // carry the parameter :SCHLUESSEL, which Positionen_Laden sets before each opening.
    qry_Positionen->setSql(Select);
    m_positionsschluessel = Schluesselfeld.toUpper();
    for (const auto& [feld, titel] : Spalten) {
        mv::comp::TwowDBGridColumn* c = grd_Positionen->Columns().Add();
        c->SetName(feld.toUpper());
        c->SetFieldName(feld.toUpper());
        c->SetTitle(titel);
    }
    // The key has to be a grid column for reading and locating positions. If it is not among the
    // shown ones it is added invisibly: with the key NUMMER and the columns BESTPOS and TEILENR, a
    // third, hidden column NUMMER results.
    if (!grd_Positionen->Columns().ColumnByName(m_positionsschluessel)) {
        mv::comp::TwowDBGridColumn* k = grd_Positionen->Columns().Add();
        k->SetName(m_positionsschluessel);
        k->SetFieldName(m_positionsschluessel);
        k->SetVisible(false);
    }
    grd_Positionen->KeyField = m_positionsschluessel;
    pnl_Positionen->show();
}

void TFBelegfenster::Positionen_Beobachten(const QString& Satzart)
{
    TAenderungsdienst::Instanz().Abonnieren(this, Satzart, [this](const TAenderung& a) {
        // The window's own notices are skipped, and without a loaded key there are no positions to
        // read.
        if (a.Absender == this || Schluessel().isEmpty())
            return;
        mv::vcl::guarded([this] { Positionen_Laden(); });
    });
}

void TFBelegfenster::Ausgabe_Anbieten(const char* Name, const QString& Text)
{
    btn_Ausgabe->setObjectName(QLatin1String(Name));
    btn_Ausgabe->setText(Text);
    btn_Ausgabe->show();
}

// --- set-up ------------------------------------------------------------------------------------

void TFBelegfenster::FormCreate()
{
    if (ta_Positionen)
        fensterbau::anbinden({ta_Positionen}, {qry_Positionen});
    // Decided here and not in the constructor, because the subclass names its picker only after
    // the base constructor has run.
    if (btn_Liste)
        btn_Liste->setVisible(!m_liste.isEmpty());
    TFSatzfenster::FormCreate();
}

void TFBelegfenster::doDestroy()
{
    // The query is closed before its transaction is ended.
    if (qry_Positionen)
        qry_Positionen->close();
    if (ta_Positionen)
        fensterbau::abschliessen(ta_Positionen);
    TFSatzfenster::doDestroy();
}

void TFBelegfenster::keyDown(mv::vcl::KeyEventArgs& args)
{
    // F8 is taken only while the list button exists and is enabled; setting the key to 0 marks it
    // as handled. Otherwise the key goes on to the base.
    if (args.key == Qt::Key_F8 && !m_liste.isEmpty() && btn_Liste && btn_Liste->isEnabled()) {
        args.key = 0;
        mv::vcl::guarded([this] { Liste(); });
        return;
    }
    TFSatzfenster::keyDown(args);
}

// --- loading -----------------------------------------------------------------------------------

void TFBelegfenster::Satz_Geladen()
{
    if (edt_Nummer)
        edt_Nummer->setText(Neuer_Satz() ? QString() : Schluessel());
    // The positions come before Beleg_Geladen, so that the hook can already rely on them and their
    // sums.
    Positionen_Laden();
    Beleg_Geladen();
}

void TFBelegfenster::Positionen_Laden()
{
    if (m_eigenePositionen) {
        Positionen_Lesen();
        summenZeigen();
        return;
    }
    if (qry_Positionen->sql().isEmpty() || !_dataGlobal)
        return;
    // Must be read before the close: Aktuelle_Position gives an empty text once the query is
    // inactive.
    const QString vorher = Aktuelle_Position();
    qry_Positionen->close();
    grd_Positionen->Clear();
    // A new or unloaded document leaves the grid empty, but the sums line is still brought up to
    // date.
    if (Neuer_Satz() || Schluessel().isEmpty()) {
        summenZeigen();
        return;
    }
    try {
        // read afresh: what the services committed meanwhile
        transaktionErneuern(ta_Positionen);
        qry_Positionen->paramByName(QStringLiteral("SCHLUESSEL")).setValue(Schluessel());
        qry_Positionen->open();
    } catch (const std::exception& ex) {
        _Fehlermeldung_Query(qry_Positionen, className() + QStringLiteral(".Positionen_Laden"), QString(),
                                          &ex);
        return;
    }
    // If position 17 was current, the grid goes back to the row with key 17, even when other rows
    // were added before it meanwhile.
    if (!vorher.isEmpty() && !m_positionsschluessel.isEmpty())
        grd_Positionen->Locate(m_positionsschluessel, vorher);
    summenZeigen();
}

void TFBelegfenster::summenZeigen()
{
    // Null and empty differ here. With own positions a null text, the default of Summen_Text,
    // leaves the label untouched, while an empty one hides it; with the base's positions both hide
    // it.
    const QString text = Summen_Text();
    // own positions without a sums text: the window writes its line itself
    if (m_eigenePositionen && text.isNull())
        return;
    lbl_Summen->setText(text);
    lbl_Summen->setVisible(!text.isEmpty());
}

QString TFBelegfenster::Aktuelle_Position() const
{
    // The grid test also protects the query access at the end, since both pointers become null
    // together.
    if (!grd_Positionen || m_positionsschluessel.isEmpty() || grd_Positionen->Count() == 0
        || !qry_Positionen->active())
        return QString();
    return grd_Positionen->GetAsString(m_positionsschluessel).trimmed();
}

QStringList TFBelegfenster::Gewaehlte_Positionen() const
{
    QStringList l;
    if (!grd_Positionen || m_positionsschluessel.isEmpty())
        return l;
    // The grid index is first turned into a record number, as the selection mark sits on the
    // record's node; the keys come out in grid order, not in the order of selection.
    for (int i = 0; i < grd_Positionen->Count(); ++i) {
        mv::comp::TwowDBGridNode n;
        const int satz = grd_Positionen->DataLink().RecNoOfIndex(i);
        if (satz >= 0 && grd_Positionen->DataLink().GetNodeByRecNo(satz, n) && n.Selected)
            l << grd_Positionen->GetAsStringByIndex(i, m_positionsschluessel).trimmed();
    }
    if (l.isEmpty() && !Aktuelle_Position().isEmpty())
        l << Aktuelle_Position();
    return l;
}

void TFBelegfenster::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    if (Neuer_Satz() || Schluessel().isEmpty())
        return;
    // A notice without a key counts for every document. With 4711 shown, a notice for 4712 is
    // ignored, one for 4711 or with an empty key goes on.
    if (!Aenderung.Schluessel.isEmpty() && Aenderung.Schluessel.trimmed() != Schluessel())
        return;
    // the head as the other window or the service saved it (which reads the
    // positions too), unless this window holds changes: then the positions
    const bool kopf = !Geaendert() && Aenderung.Aenderungsart != TAenderung::Geloescht;
    // A deletion notice takes the else branch as well, so the deleted head is not loaded again.
    if (kopf) {
        TFSatzfenster::Aenderung_Gemeldet(Aenderung);
    } else {
        Positionen_Laden();
    }
}

// --- steps and the list ------------------------------------------------------------------------

bool TFBelegfenster::Blaettern(int Richtung)
{
    if (!_dataGlobal)
        return false;
    const TErgebnis<QString> ziel = _dataGlobal->_Datensatz_Blaettern(quint8(Richtung), Tabelle(), Schluesselfeld(),
                                                                     Neuer_Satz() ? QString() : Schluessel());
    // The value is touched only after _Hinweis_Zeigen returned true, which happens for a done
    // answer alone; a blank key means there is no document in that direction.
    if (!_Hinweis_Zeigen(ziel) || ziel->trimmed().isEmpty())
        return false;
    return Laden(ziel->trimmed());
}

void TFBelegfenster::Liste()
{
    // The access check for the picker's class comes before the window is created.
    if (m_liste.isEmpty() || !_Bereichsfenster_Fuer_Befehl(m_liste))
        return;
    const TAuswahl a = _Auswahl_Modal(Formularregister().erzeugen(m_liste, nullptr, TFormularSchluessel()));
    if (a.Gewaehlt && !a.Nummer.trimmed().isEmpty())
        Laden(a.Nummer.trimmed());
}
