// The semi-finished stocktaking window.
#include "stock/inventur_he/finventurhe.h"

#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "stock/daten/mitarbeiter.h"
#include "stock/inventur_he/tabellenexport.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QStyledItemDelegate>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/listendienste.h"
#include "core/launcher/formularstarter.h"
#include "core/objects/objekte.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "stock/inventur/pdaexport.h"
#include "stock/inventur_he/finventurhekopf.h"
#include "stock/inventur_he/finventurhelisteappend.h"
#include "stock/inventur_he/finventurheuebernahme.h"
#include "stock/inventur_he/finventurlistehe.h"

using fensterbau::benannt;
using namespace datenzugriff;

namespace {

// A drop-down editor for the employee and device cells: it offers
// (value, text) pairs and writes only the chosen value (Qt::UserRole); the
// window stores it and shows the stored text again.
class HEAuswahlZelle : public QStyledItemDelegate {
public:
    using Angebot = std::function<QList<QPair<QVariant, QString>>()>;
    // The choices come from a callback and not from a fixed list, so an editor opened later offers
    // the staff or devices known at that moment. A Qt view does not own its delegates; the parent
    // passed here, the grid, deletes this one.
    HEAuswahlZelle(Angebot angebot, QObject* parent) : QStyledItemDelegate(parent), m_angebot(std::move(angebot)) {}
    // The text is what the user sees, while the value goes into the entry's user data. That is
    // Qt::UserRole, the role that findData() and currentData() use by default in the two methods
    // below.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* box = new QComboBox(parent);
        for (const auto& [wert, text] : m_angebot())
            box->addItem(text, wert);
        return box;
    }
    // findData() gives -1 when the stored value is not among the entries offered. The editor then
    // stands on entry 0, which both offers built in the constructor keep as the empty one.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* box = static_cast<QComboBox*>(editor);
        const int i = box->findData(index.data(Qt::UserRole));
        box->setCurrentIndex(i >= 0 ? i : 0);
    }
    // An unchanged choice writes nothing, so closing the editor without a new pick raises no
    // cellChanged and stores no count. After a new pick the cell's text is still the old one until
    // _Erfassung_Eintragen has saved the row and erfassungZeigen sets it again.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* box = static_cast<QComboBox*>(editor);
        if (box->currentData() != index.data(Qt::UserRole))
            model->setData(index, box->currentData(), Qt::UserRole);
    }

private:
    Angebot m_angebot;
};

// Midnight counts as "no time given": 05.03.2024 00:00 gives "05.03.2024", while 14:30 on that day
// gives "05.03.2024 14:30". Seconds are dropped. _Erfassung_Eintragen compares the cell's text
// with this result to see whether the date was touched, so the cell must be filled through this
// function too.
QString heDatumText(const QDateTime& d)
{
    if (!d.isValid())
        return QString();
    return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd.MM.yyyy"))
                                   : d.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

// a typed count date: "t.m.jjjj" with an optional "hh:mm" or "hh:mm:ss"
QDateTime heDatumLesen(const QString& text)
{
    // A format has to match the whole text, so at most one of the three fits and their order does
    // not matter. Single letters take one or two digits: "5.3.2024" matches the first format,
    // "05.03.2024 7:05" the second. When none fits, the invalid value returned makes the caller
    // reject the input.
    for (const char* format : {"d.M.yyyy", "d.M.yyyy h:mm", "d.M.yyyy h:mm:ss"}) {
        const QDateTime d = QDateTime::fromString(text, QLatin1String(format));
        if (d.isValid())
            return d;
    }
    return QDateTime();
}

} // namespace

// Builds the window from top to bottom and wires its signals, but reads no list. The order of the
// entries in the two drop-downs and of the column titles is tied to enumerations used elsewhere in
// the window, so entries must not be moved on their own.
TFInventur_HE::TFInventur_HE(QWidget* owner) : TFBelegfenster(owner)
{
    // the window reads the list's head itself and edits the lines in its
    // own grid; each count is saved at once, so there is no "Speichern"
    Beleg_Eigener_Kopf(QStringLiteral("TFInventur_HE"), QStringLiteral("Inventur Halbfertige Erzeugnisse"),
                       QStringLiteral("INVENTUR_HE_KOPF"), QStringLiteral("NUMMER"));
    Nummernleiste_Aus();
    Speicherknoepfe_Aus();
    resize(1200, 760);
    // Staff names, list lines and the TInventurHE calls of this window all run on this one
    // transaction object.
    m_t = neueTransaktion(this, QStringLiteral("IBTransView"));

    // the head: the list's number, "Liste F8" and its title
    auto* pnl_Kopf = benannt(new QWidget(this), "pnl_Kopf");
    auto* kopfSpalte = new QVBoxLayout(pnl_Kopf);
    kopfSpalte->setContentsMargins(0, 0, 0, 0);
    auto* info = new QLabel(QStringLiteral(
        "Übersicht und Verwaltung von Inventurlisten für halbfertige Erzeugnisse (Zähllisten). Inventurlisten können "
        "nach Anlegen bearbeitet, gedruckt oder gelöscht werden. Im oberen Fensterbereich stehen Bereiche zur manuellen "
        "Erfassung der Inventurdaten zur Verfügung. Im Bereich Filter, Sortierung und Schnellsuche können Sie die Liste "
        "filtern, sortieren oder nach einem bestimmten Auftrag suchen."),
                            pnl_Kopf);
    info->setWordWrap(true);
    kopfSpalte->addWidget(info);
    auto* kopf = new QHBoxLayout;
    kopfSpalte->addLayout(kopf);
    edt_InventurListeNr = benannt(new QLineEdit(pnl_Kopf), "edt_InventurListeNr");
    edt_InventurListeNr->setMaximumWidth(90);
    btn_InventurListe = fensterbau::knopf(pnl_Kopf, QStringLiteral("btn_InventurListe"), QStringLiteral("Liste F8"));
    lbl_Titel = benannt(new QLabel(QStringLiteral("Bitte eine Inventurzählliste öffnen."), pnl_Kopf), "lbl_Titel");
    kopf->addWidget(new QLabel(QStringLiteral("Inventurzähllistennummer"), pnl_Kopf));
    kopf->addWidget(edt_InventurListeNr);
    kopf->addWidget(btn_InventurListe);
    kopf->addWidget(lbl_Titel, 1);
    Kopf_Einsetzen(pnl_Kopf);

    // the list's actions; "Drucken" is the output button, "Schließen" at the end
    TKnopfzeile* liste = Belegaktionen();
    AdvGlowBtn_Neu = liste->Knopf("AdvGlowBtn_Neu", QStringLiteral("Neu"), [this] { _Neu(); });
    AdvGlowBtn_Edit = liste->Knopf("AdvGlowBtn_Edit", QStringLiteral("Bearbeiten"), [this] { _Bearbeiten(); });
    AdvGlowBtn_Delete = liste->Knopf("AdvGlowBtn_Delete", QStringLiteral("Löschen"), [this] { _Loeschen(); });
    Ausgabe_Anbieten("AdvGlowBtn_Print", QStringLiteral("Drucken"));
    // The print button is the output button of the base window under a second name, so Kopf_Laden
    // can enable it together with the other list actions.
    AdvGlowBtn_Print = btn_Ausgabe;
    AdvGlowBtn_PDA_Export = liste->Knopf("AdvGlowBtn_PDA_Export", QStringLiteral("Export PDA"), [this] { _PDA_Export(); });
    AdvGlowBtn_Uebernahme = liste->Knopf("AdvGlowBtn_Uebernahme", QStringLiteral("Übernahme Stamm-Inventur"),
                                         [this] { _Uebernahme(); });
    btn_Aktualisieren = liste->Knopf("btn_Aktualisieren", QStringLiteral("Aktualisieren"), [this] { _Aktualisieren(); });
    liste->Zeile()->addSpacing(24);
    btn_Schliessen = liste->Knopf("btn_Schliessen", QStringLiteral("Schließen"), [this] { close(); });

    // the lines: filter, sort and quick search above the grid
    auto* pnl_Liste = benannt(new QWidget(this), "pnl_Liste");
    auto* v = new QVBoxLayout(pnl_Liste);
    v->setContentsMargins(0, 0, 0, 0);
    auto* fs = benannt(new QGroupBox(QStringLiteral("Filter, Sortierung & Schnellsuche"), pnl_Liste), "grp_Filter");
    // one row each for filter, sort and search: the window fits a screen
    auto* fl = new QGridLayout(fs);
    cb_Filter = benannt(new QComboBox(fs), "cb_Filter");
    // Ansicht() casts the index of the chosen entry to THEZeilenFilter. The order here must
    // therefore follow that enumeration, and a fifth entry would also need the upper bound of 3
    // raised there.
    cb_Filter->addItems({QStringLiteral("Alles (kein Filter)"), QStringLiteral("Kleiner Fertigungsgrad 100 % (Erfassung)"),
                         QStringLiteral("Nur Fertigungsgrad mit 100 % (Erfassung)"),
                         QStringLiteral("Ohne Fertigungsgrad 100 % (System)")});
    chk_GradGroesserNull = benannt(new QCheckBox(QStringLiteral("Fertigungsgrad (Erfassung) > 0%"), fs),
                                   "chk_GradGroesserNull");
    btn_Filter_Zuruecksetzen =
        fensterbau::knopf(fs, QStringLiteral("btn_Filter_Zuruecksetzen"), QStringLiteral("Filter zurücksetzen"));
    cb_Sortierung = benannt(new QComboBox(fs), "cb_Sortierung");
    // The position of an entry is its THESortierung value, bounded to 0 to 4 in Ansicht(). Adding
    // or moving an entry means changing both places.
    cb_Sortierung->addItems({QStringLiteral("Auftragsnummer /-position"), QStringLiteral("Artikelnummer"),
                             QStringLiteral("Fertigungsgrad (Eingabe)"), QStringLiteral("Fertigungsgrad (System)"),
                             QStringLiteral("Erfassungsreihenfolge")});
    chk_Absteigend = benannt(new QCheckBox(QStringLiteral("Sortierung absteigend"), fs), "chk_Absteigend");
    btn_Sortierung_Zuruecksetzen =
        fensterbau::knopf(fs, QStringLiteral("btn_Sortierung_Zuruecksetzen"), QStringLiteral("Filter zurücksetzen"));
    edt_Suche_Auftrag = benannt(new QLineEdit(fs), "edt_Suche_Auftrag");
    edt_Suche_Auftrag->setPlaceholderText(QStringLiteral("Auftragsnummer"));
    btn_Suchen = fensterbau::knopf(fs, QStringLiteral("btn_Suchen"), QStringLiteral("Suchen"));
    btn_Suche_Zuruecksetzen =
        fensterbau::knopf(fs, QStringLiteral("btn_Suche_Zuruecksetzen"), QStringLiteral("Filter zurücksetzen"));
    btn_Alles_Zuruecksetzen =
        fensterbau::knopf(fs, QStringLiteral("btn_Alles_Zuruecksetzen"), QStringLiteral("Alle Filter zurücksetzen"));
    // Changing a filter or the sort order has no signal connected here, and the reset buttons just
    // set the controls back. The grid follows when this button or "Aktualisieren" reloads the
    // lines.
    btn_Filter_Aktualisieren =
        fensterbau::knopf(fs, QStringLiteral("btn_Filter_Aktualisieren"), QStringLiteral("Aktualisieren"));
    const QList<QList<QWidget*>> zeilen{
        {new QLabel(QStringLiteral("Filter"), fs), cb_Filter, chk_GradGroesserNull, btn_Filter_Zuruecksetzen},
        {new QLabel(QStringLiteral("Sortierung"), fs), cb_Sortierung, chk_Absteigend, btn_Sortierung_Zuruecksetzen},
        {new QLabel(QStringLiteral("Auftragsnummer"), fs), edt_Suche_Auftrag, btn_Suchen, btn_Suche_Zuruecksetzen,
         btn_Alles_Zuruecksetzen, btn_Filter_Aktualisieren}};
    for (int z = 0; z < zeilen.size(); ++z)
        for (int sp = 0; sp < zeilen[z].size(); ++sp)
            fl->addWidget(zeilen[z][sp], z, sp);
    // The longest row, the search, fills columns 0 to 5. The empty column 6 takes the spare width,
    // so the controls keep to the left instead of being spread out.
    fl->setColumnStretch(6, 1);
    v->addWidget(fs);

    // Titles and columns are matched by position alone. A new column constant needs its title at
    // the same index in the list below, otherwise the titles after it move by one.
    grd_Inventurliste = benannt(new QTableWidget(0, spAnzahl, pnl_Liste), "grd_Inventurliste");
    {
        // the title below its group's name: the columns of one group read together
        const QStringList titel{QStringLiteral("Nummer"), QStringLiteral("Nummer *"), QStringLiteral("Position *"),
                                QStringLiteral("Preismenge"), QStringLiteral("Artikelnummer *"), QStringLiteral("Teilebezeichnung *"),
                                QStringLiteral("Mengen-~einheit"), QStringLiteral("Material~Kosten"),
                                QStringLiteral("Fertigungs-~kosten"), QStringLiteral("Artikel-Preis"),
                                QStringLiteral("Fertigungsgrad~System %"), QStringLiteral("Fertigungsgrad~Erfassung %"),
                                QStringLiteral("Datum"), QStringLiteral("Zählmenge"), QStringLiteral("Erfasst von (Pers. 1)"),
                                QStringLiteral("Erfasst von (Pers. 2)"), QStringLiteral("PDA-Gerät"),
                                QStringLiteral("Offene~Auftragsmenge"), QStringLiteral("Bestell~Menge"), QStringLiteral("Geliefert"),
                                QStringLiteral("Kunden-Nr."), QStringLiteral("Kunde"), QStringLiteral("Bewertung"),
                                QStringLiteral("Stamm-Liste-Nr."), QStringLiteral("Satz-Nr."), QStringLiteral("Rechnung-Nr."),
                                QStringLiteral("Druck-Datum")};
        for (int c = 0; c < spAnzahl; ++c) {
            const QString gruppe = Spaltengruppe(c);
            QString t = titel.value(c);
            t.replace(QLatin1Char('~'), QLatin1Char(' '));
            // The header text is the group, a line break and the title, with "~" turned into a
            // blank: "Material~Kosten" under "Teiledaten" reads "Teiledaten" above "Material
            // Kosten". A column without a group gets an empty first line, so the titles stay
            // level. The texts with their "~" are kept in the two user roles.
            auto* kopf = new QTableWidgetItem((gruppe.isEmpty() ? QString() : QString(gruppe).replace(QLatin1Char('~'), QLatin1Char(' ')))
                                              + QLatin1Char('\n') + t);
            kopf->setData(Qt::UserRole, titel.value(c));   // the title alone
            kopf->setData(Qt::UserRole + 1, gruppe);       // its group
            grd_Inventurliste->setHorizontalHeaderItem(c, kopf);
        }
    }
    // These triggers apply to the whole grid; which cells really open an editor is decided by the
    // item flags set in Positionen_Lesen.
    grd_Inventurliste->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                       | QAbstractItemView::AnyKeyPressed);
    grd_Inventurliste->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Inventurliste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grd_Inventurliste->verticalHeader()->hide();
    // One delegate serves both employee columns. It reads m_personal when an editor opens, so
    // names reloaded by personalLaden are offered without further work. The first entry, -1 with
    // no text, means nobody and is the same -1 that stands for a null employee number when the
    // lines are read.
    auto* personalZelle = new HEAuswahlZelle(
        [this] {
            QList<QPair<QVariant, QString>> angebot{{QVariant(-1), QString()}};
            for (const auto& [nr, name] : m_personal)
                angebot.append({QVariant(nr), name});
            return angebot;
        },
        grd_Inventurliste);
    grd_Inventurliste->setItemDelegateForColumn(spPersonal1, personalZelle);
    grd_Inventurliste->setItemDelegateForColumn(spPersonal2, personalZelle);
    // A device has no separate number: its name is both value and text, and the empty string of
    // the first entry takes the device off the line.
    grd_Inventurliste->setItemDelegateForColumn(spGeraet, new HEAuswahlZelle(
                                                              [this] {
                                                                  QList<QPair<QVariant, QString>> angebot{
                                                                      {QVariant(QString()), QString()}};
                                                                  for (const QString& g : PDA_Geraete)
                                                                      angebot.append({QVariant(g), g});
                                                                  return angebot;
                                                              },
                                                              grd_Inventurliste));
    v->addWidget(grd_Inventurliste, 1);
    Positionen_Eigene(pnl_Liste);

    // the valuation of the lines, under them
    TKnopfzeile* bewertung = Positionsaktionen();
    chk_NurOhneWert = benannt(new QCheckBox(QStringLiteral("Nur Aufträge ohne Wert"), pnl_Positionen), "chk_NurOhneWert");
    bewertung->Zeile()->addWidget(chk_NurOhneWert);
    btn_Bewertung = bewertung->Knopf("btn_Bewertung", QStringLiteral("Bewertung durchführen"), [this] { _Bewertung(); });
    pb_Fortschritt = benannt(new QProgressBar(pnl_Positionen), "pb_Fortschritt");
    pb_Fortschritt->setVisible(false);
    bewertung->Zeile()->addWidget(pb_Fortschritt, 1);

    // The action is taken by value and copied into the connected lambda, so it outlives this
    // constructor and the temporary handed in by the calls below.
    auto tun = [this](QPushButton* b, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, [f] { mv::vcl::guarded(f); });
    };
    tun(btn_Filter_Aktualisieren, [this] { _Aktualisieren(); });
    tun(btn_InventurListe, [this] { _Liste_Waehlen(); });
    tun(btn_Suchen, [this] { _Suchen(); });
    tun(btn_Filter_Zuruecksetzen, [this] { _Filter_Zuruecksetzen(true, false, false); });
    tun(btn_Sortierung_Zuruecksetzen, [this] { _Filter_Zuruecksetzen(false, true, false); });
    tun(btn_Suche_Zuruecksetzen, [this] { _Filter_Zuruecksetzen(false, false, true); });
    tun(btn_Alles_Zuruecksetzen, [this] { _Filter_Zuruecksetzen(true, true, true); });
    // With this policy Qt builds the context menu from the grid's own actions, in the order in
    // which addAction() is called below.
    grd_Inventurliste->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* hinzu = new QAction(QStringLiteral("Hinzufügen"), grd_Inventurliste);
    hinzu->setObjectName(QStringLiteral("pmi_Hinzufuegen"));
    auto* entfernen = new QAction(QStringLiteral("Entfernen"), grd_Inventurliste);
    entfernen->setObjectName(QStringLiteral("pmi_Entfernen"));
    auto* csv = new QAction(QStringLiteral("Daten exportieren (CSV)"), grd_Inventurliste);
    csv->setObjectName(QStringLiteral("pmi_CSVExport"));
    auto* excel = new QAction(QStringLiteral("Daten exportieren (Excel)"), grd_Inventurliste);
    excel->setObjectName(QStringLiteral("pmi_ExcelExport"));
    auto* pda = new QAction(QStringLiteral("Daten exportieren (PDA)"), grd_Inventurliste);
    pda->setObjectName(QStringLiteral("pmi_PDAExport"));
    grd_Inventurliste->addAction(hinzu);
    grd_Inventurliste->addAction(entfernen);
    grd_Inventurliste->addAction(csv);
    grd_Inventurliste->addAction(excel);
    grd_Inventurliste->addAction(pda);
    connect(csv, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { _CSV_Export(); }); });
    connect(excel, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { _Excel_Export(); }); });
    connect(pda, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { _PDA_Export(); }); });
    // A click on a column title does not sort; it opens the article or order of the current row,
    // depending on the column.
    connect(grd_Inventurliste->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { mv::vcl::guarded([this, c] { _Stammformular_Oeffnen(c); }); });
    connect(hinzu, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { _Hinzufuegen(); }); });
    connect(entfernen, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { _Entfernen(); }); });
    // cellChanged also fires when the program itself fills cells. m_fuellen holds those changes
    // back; without it, loading a list would save each line again. The columns named here must be
    // the ones Positionen_Lesen makes editable, or typed values would not be stored.
    connect(grd_Inventurliste, &QTableWidget::cellChanged, this, [this](int r, int c) {
        if (!m_fuellen && (c == spGrad || c == spZaehlmenge || c == spDatum || c == spPersonal1 || c == spPersonal2
                           || c == spGeraet))
            mv::vcl::guarded([this, r] { _Erfassung_Eintragen(r); });
    });
    connect(edt_Suche_Auftrag, &QLineEdit::returnPressed, this, [this] { mv::vcl::guarded([this] { _Suchen(); }); });
    connect(edt_InventurListeNr, &QLineEdit::returnPressed, this, [this] {
        mv::vcl::guarded([this] {
            // Text that is not a whole number, such as "12a" or an empty field, stops here with a
            // message and the open list stays. Whether a list with the number exists is checked
            // later, in Kopf_Laden.
            bool ok = false;
            const int nr = edt_InventurListeNr->text().trimmed().toInt(&ok);
            if (!ok) {
                mv::vcl::messageDlg(
                    QStringLiteral("Die von Ihnen eingegebene Inventurlistennummer ist ungültig / fehlerhaft."),
                    mv::vcl::MsgType::Warning, mv::vcl::mbOK);
                return;
            }
            _Liste_Oeffnen(nr);
        });
    });
    // no list open yet: the set-up loads the empty key (Kopf_Laden), after the rights were noted
}

TFInventur_HE::~TFInventur_HE() = default;

// Devices and folder are taken from the settings just where they are still empty. Values set
// before the window is shown therefore win, and showing it again does not overwrite them.
void TFInventur_HE::doShow()
{
    TFBelegfenster::doShow();
    const TPdaEinstellungen e = TPdaExport::_PDA_Geraete_Einlesen(TObjekteDM::Standard_Ini_Datei());
    if (PDA_Geraete.isEmpty())
        PDA_Geraete = e.Geraete;
    if (PDA_Ordner.isEmpty())
        PDA_Ordner = e.Ordner;
}

// Called with each loading of the lines. The result serves twice: for turning employee numbers
// into names in erfassungZeigen, and for the choices in the employee cells.
void TFInventur_HE::personalLaden()
{
    m_personal = _Mitarbeiter_Namen(m_t);
}

// Writes the six counting cells of one row in place, without replacing their items. The items must
// exist already, because item() gives null for a cell that was never filled. Employee, device and
// date also keep their real value in Qt::UserRole, from where _Erfassung_Eintragen reads it back.
void TFInventur_HE::erfassungZeigen(int Zeile, const QVariant& Grad, const QVariant& Menge, const QDateTime& Datum,
                                    int Pers1, int Pers2, const QString& Geraet)
{
    const QLocale de(QLocale::German);
    // A number missing from m_personal is shown as itself, so a line counted by employee 17 reads
    // "17" when no name is known. The value -1 for nobody gives an empty text.
    auto name = [this](int nr) {
        for (const auto& [n, text] : m_personal)
            if (n == nr)
                return text;
        return nr > 0 ? QString::number(nr) : QString();
    };
    // The former state is put back at the end instead of false, because Positionen_Lesen calls
    // this with the flag already set and goes on filling rows afterwards.
    const bool vorher = m_fuellen;
    m_fuellen = true;
    auto* t = grd_Inventurliste;
    // Null and zero look different: a line without a value shows an empty cell, a stored zero
    // shows "0".
    t->item(Zeile, spGrad)->setText(Grad.isNull() ? QString() : QString::number(Grad.toInt()));
    // The German form, 1234.5 as "1.234,50", is the one _Erfassung_Eintragen reads back with the
    // same locale; formatting and parsing have to change together.
    t->item(Zeile, spZaehlmenge)->setText(Menge.isNull() ? QString() : de.toString(Menge.toDouble(), 'f', 2));
    t->item(Zeile, spDatum)->setText(heDatumText(Datum));
    // The text leaves out the seconds, so the full date and time is kept beside it. An unchanged
    // date can then be saved again exactly as it was.
    t->item(Zeile, spDatum)->setData(Qt::UserRole, Datum);
    t->item(Zeile, spPersonal1)->setData(Qt::UserRole, Pers1);
    t->item(Zeile, spPersonal1)->setText(name(Pers1));
    t->item(Zeile, spPersonal2)->setData(Qt::UserRole, Pers2);
    t->item(Zeile, spPersonal2)->setText(name(Pers2));
    t->item(Zeile, spGeraet)->setData(Qt::UserRole, Geraet);
    t->item(Zeile, spGeraet)->setText(Geraet);
    m_fuellen = vorher;
}

void TFInventur_HE::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F8) {
        mv::vcl::guarded([this] { _Liste_Waehlen(); });
        return;
    }
    TFBelegfenster::keyPressEvent(e);
}

// The result serves as the first line of the column header. Columns not named here, such as the
// customer or the valuation, fall to the default and have no group, so a new column stays
// ungrouped until it is added to a case.
QString TFInventur_HE::Spaltengruppe(int Spalte)
{
    switch (Spalte) {
    case spAuftrag:
    case spPosition:
    case spPreismenge:
        return QStringLiteral("Auftrag");
    case spArtikel:
    case spBezeichnung:
    case spMengeneinheit:
    case spMaterialKosten:
    case spFertigungsKosten:
    case spArtikelPreis:
        return QStringLiteral("Teiledaten");
    case spGradSystem:
    case spGrad:
    case spDatum:
    case spZaehlmenge:
    case spPersonal1:
    case spPersonal2:
    case spGeraet:
        return QStringLiteral("Inventur-Erfassung");
    case spStammListeNr:
    case spSatzNr:
        return QStringLiteral("Übernahme in~Stamm-Inventur-Liste");
    case spRechnung:
    case spRechnungDatum:
        return QStringLiteral("Letzte Rechnung");
    default:
        return QString();
    }
}

// Turns the controls into the view that the grid, the CSV export and the valuation share. It reads
// them as they stand at the moment of the call, so export and valuation follow a changed filter
// even before the grid was reloaded. qBound turns index -1, nothing chosen, into 0.
THEAnsicht TFInventur_HE::Ansicht() const
{
    THEAnsicht a;
    a.Filter = static_cast<THEZeilenFilter>(qBound(0, cb_Filter->currentIndex(), 3));
    a.NurGradUeberNull = chk_GradGroesserNull->isChecked();
    a.Sortierung = static_cast<THESortierung>(qBound(0, cb_Sortierung->currentIndex(), 4));
    a.Absteigend = chk_Absteigend->isChecked();
    return a;
}

// Sets back just the groups whose flag is true and does not reload the lines. Clearing the search
// leaves the selected row where it is.
void TFInventur_HE::_Filter_Zuruecksetzen(bool Filter, bool Sortierung, bool Suche)
{
    if (Filter) {
        cb_Filter->setCurrentIndex(0);
        chk_GradGroesserNull->setChecked(false);
    }
    if (Sortierung) {
        cb_Sortierung->setCurrentIndex(0);
        chk_Absteigend->setChecked(false);
    }
    if (Suche)
        edt_Suche_Auftrag->clear();
}

// A number below zero becomes the empty key, which Kopf_Laden takes as "no list": 12 gives "12",
// -1 gives "". _Loeschen relies on this when no further list is left.
bool TFInventur_HE::_Liste_Oeffnen(int Nummer)
{
    return Laden(Nummer >= 0 ? QString::number(Nummer) : QString());
}

// Switches the window to the list with this key, or to no list for the empty key, which counts as
// success. A key that is no number, is negative or has no head record is reported and gives false
// before m_kopf is touched, so the list open so far stays the current one.
bool TFInventur_HE::Kopf_Laden(const QString& Schluessel)
{
    int nummer = -1;
    if (!Schluessel.isEmpty()) {
        bool zahl = false;
        nummer = Schluessel.toInt(&zahl);
        THEKopf k;
        // The tests run from left to right, so the database is asked just for a key that is a
        // number of zero or more. The head read into k is not used further; what counts is that it
        // could be read.
        if (!zahl || nummer < 0 || !TInventurHE(m_t)._Kopf_Lesen(nummer, k)) {
            mv::vcl::messageDlg(QStringLiteral("Die Inventurzählliste \"%1\" konnte nicht geöffnet werden.").arg(Schluessel),
                                mv::vcl::MsgType::Warning, mv::vcl::mbOK);
            return false;
        }
    }
    // From here on m_kopf is the list that the other methods work on; they take a value below zero
    // as "no list open" and return early.
    m_kopf = nummer;
    const bool offen = nummer >= 0;
    // These actions need an open list. "Neu" and "Liste F8" are left out on purpose of use: they
    // must work while no list is open, since they are the way to get one.
    for (QPushButton* b : {AdvGlowBtn_Edit, AdvGlowBtn_Delete, AdvGlowBtn_PDA_Export, AdvGlowBtn_Print, btn_Aktualisieren})
        Belegaktionen()->Freigeben(b, offen);
    grd_Inventurliste->setEnabled(offen);
    edt_InventurListeNr->setText(nummer > 0 ? QString::number(nummer) : QString());
    // For an open list the title is set by Positionen_Lesen, together with its lines.
    if (!offen)
        lbl_Titel->setText(QStringLiteral("Bitte eine Inventurzählliste öffnen."));
    return true;
}

void TFInventur_HE::_Aktualisieren()
{
    Positionen_Laden();
}

// Rebuilds the grid and, in step with it, m_zeilen with the line numbers and m_auftraege with the
// order numbers. Row r of the grid belongs to index r of both lists, and editing, removing,
// searching and opening an order depend on that. Sorting therefore has to come from the query, not
// from the grid itself.
void TFInventur_HE::Positionen_Lesen()
{
    m_fuellen = true;
    // The destructor clears the flag on each way out, the early return and an exception included.
    // If it stayed set, later typing would be shown in the grid but no longer saved.
    struct Fertig {
        bool& f;
        ~Fertig() { f = false; }
    } fertig{m_fuellen};
    // Emptying comes before the test for an open list, so that closing or deleting a list also
    // clears the lines of the former one.
    grd_Inventurliste->setRowCount(0);
    m_zeilen.clear();
    m_auftraege.clear();
    if (m_kopf < 0)
        return;
    // The names must be there before the first row is filled, because erfassungZeigen looks them
    // up for each line.
    personalLaden();
    const QString titel = TInventurHE(m_t)._Titel(m_kopf);
    // List 12 with the title "Halle 2" shows "12  (Halle 2)"; with a blank title just "12".
    lbl_Titel->setText(titel.trimmed().isEmpty() ? QString::number(m_kopf)
                                                 : QString::number(m_kopf) + QStringLiteral("  (") + titel
                                                       + QStringLiteral(")"));
    const QLocale de(QLocale::German);
    // A null amount stays an empty cell and is not shown as "0,00", which would look like a real
    // zero.
    auto zahl = [&](const mv::db::Field& f) { return f.isNull() ? QString() : de.toString(f.asDouble(), 'f', 2); };
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    auto q = abfrage(m_t, TInventurHE::Zeilen_Sql(Ansicht()), {{QStringLiteral("nummer_inventur_he_kopf"), m_kopf}});
    for (q->open(); !q->eof(); q->next()) {
        auto f = [&](const char* n) -> const mv::db::Field& { return q->fieldByName(QLatin1String(n)); };
        const int r = grd_Inventurliste->rowCount();
        grd_Inventurliste->insertRow(r);
        m_zeilen << f("NUMMER").asInteger();
        m_auftraege << f("AUFTRAGNR").asInteger();
        const QDateTime druck = f("LETZTE_RECH_DRUCK_DATUM").asDateTime();
        // One text per column, addressed by the column constants, so the order of the assignments
        // below is free. The columns not set here, date, employees and device, stay empty until
        // erfassungZeigen fills them.
        QStringList werte;
        for (int c = 0; c < spAnzahl; ++c)
            werte << QString();
        werte[spNummer] = f("NUMMER").asString();
        werte[spAuftrag] = f("AUFTRAGNR").asString();
        werte[spPosition] = f("AUFPOS").asString();
        werte[spPreismenge] = zahl(f("PREISMENGE"));
        werte[spArtikel] = f("TEILENR").asString();
        werte[spBezeichnung] = f("TEILE_BEZEICHNUNG").asString();
        werte[spMengeneinheit] = f("MENG_EINH").asString();
        werte[spMaterialKosten] = zahl(f("MATERIAL_KOSTEN"));
        werte[spFertigungsKosten] = zahl(f("FERTIGUNGS_KOSTEN"));
        werte[spArtikelPreis] = zahl(f("ARTIKEL_PREIS"));
        werte[spGradSystem] = f("FERTIGUNGSGRAD_SYSTEM").asString();
        werte[spGrad] = f("FERTIGUNGSGRAD").asString();
        werte[spZaehlmenge] = zahl(f("ZAEHL_MENGE"));
        werte[spOffeneMenge] = zahl(f("OFFENEAUFTRAGSMENGE"));
        werte[spBestellmenge] = zahl(f("BMENGE"));
        werte[spGeliefert] = zahl(f("LIEFMENGE"));
        werte[spKundenNr] = f("KUNDENNR").asString().trimmed();
        werte[spKunde] = f("SUCHNAME").asString();
        werte[spBewertung] = zahl(f("BEWERTUNG"));
        werte[spStammListeNr] = f("INVENTUR_LISTE_KOPF_NR").asString();
        werte[spSatzNr] = f("INVENTUR_LISTE_SATZ_NR").asString();
        werte[spRechnung] = f("LETZTE_RECHNR").asString();
        werte[spRechnungDatum] = druck.isValid() ? druck.toString(QStringLiteral("dd.MM.yyyy")) : QString();
        for (int c = 0; c < werte.size(); ++c) {
            // Each column gets an item, even with an empty text. erfassungZeigen and
            // _Erfassung_Eintragen use item() without testing for null and depend on this.
            auto* it = new QTableWidgetItem(werte[c]);
            if (c == spGrad || c == spZaehlmenge || c == spDatum || c == spPersonal1 || c == spPersonal2
                || c == spGeraet) {
                // the counting cells: typed in, bold on light yellow
                it->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
                it->setBackground(QColor(255, 255, 168));
                QFont fett = it->font();
                fett.setBold(true);
                it->setFont(fett);
            } else {
                it->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            }
            grd_Inventurliste->setItem(r, c, it);
        }
        // Runs after all items of the row are in place, as it writes into them. Null employee
        // numbers become -1, the value of the empty entry in the drop-down, so an untouched cell
        // and a cleared one are treated alike.
        erfassungZeigen(r, f("FERTIGUNGSGRAD").value(), f("ZAEHL_MENGE").value(),
                        f("INV_ERFASST_DATUM").isNull() ? QDateTime() : f("INV_ERFASST_DATUM").asDateTime(),
                        f("PERSONAL_NR_1").isNull() ? -1 : f("PERSONAL_NR_1").asInteger(),
                        f("PERSONAL_NR_2").isNull() ? -1 : f("PERSONAL_NR_2").asInteger(),
                        f("PDA_GERAETE_ID").asString());
    }
    q->close();
    ta.festschreiben();
    // Removing a line and opening an article or order work on the current row, so a filled list
    // starts with one selected.
    if (grd_Inventurliste->rowCount() > 0)
        grd_Inventurliste->setCurrentCell(0, 0);
}

// Saves the count of one row as a whole, whichever of the six cells was changed: all are read,
// checked and handed to _Erfassung_Schreiben together. Afterwards the row is read again from the
// table, also when the input was refused, so a wrong entry gives way to the stored values.
void TFInventur_HE::_Erfassung_Eintragen(int Zeile)
{
    if (Zeile < 0 || Zeile >= m_zeilen.size())
        return;
    const QLocale de(QLocale::German);
    auto* t = grd_Inventurliste;
    bool okGrad = false, okMenge = false;
    const QString gradText = t->item(Zeile, spGrad)->text().trimmed();
    const QString mengeText = t->item(Zeile, spZaehlmenge)->text().trimmed();
    const QString datumText = t->item(Zeile, spDatum)->text().trimmed();
    THEErfassung e;
    // The comma expression marks an empty cell as valid and takes 0 for it. Other text must be a
    // whole number in German notation: "75" passes, "7,5" or "abc" leaves okGrad false and leads
    // to the message below. The quantity on the next line works the same way but accepts decimals.
    e.Fertigungsgrad = gradText.isEmpty() ? (okGrad = true, 0) : de.toInt(gradText, &okGrad);
    e.Zaehlmenge = mengeText.isEmpty() ? (okMenge = true, 0.0) : de.toDouble(mengeText, &okMenge);
    // an untouched date keeps its stored time
    const QDateTime gespeichert = t->item(Zeile, spDatum)->data(Qt::UserRole).toDateTime();
    // Stored 05.03.2024 14:30:20 is shown as "05.03.2024 14:30". If that text is unchanged, the
    // stored value is used again with its 20 seconds; reading the text anew would set them to
    // zero. An empty text gives an invalid date, meaning none.
    e.Datum = datumText.isEmpty() ? QDateTime()
              : datumText == heDatumText(gespeichert) ? gespeichert
                                                      : heDatumLesen(datumText);
    const bool okDatum = datumText.isEmpty() || e.Datum.isValid();
    const QVariant p1 = t->item(Zeile, spPersonal1)->data(Qt::UserRole);
    const QVariant p2 = t->item(Zeile, spPersonal2)->data(Qt::UserRole);
    e.PersonalNr1 = p1.isValid() ? p1.toInt() : -1;
    e.PersonalNr2 = p2.isValid() ? p2.toInt() : -1;
    e.Geraet = t->item(Zeile, spGeraet)->data(Qt::UserRole).toString();
    // Two names that differ in the first letter alone: Zeile is the row in the grid, zeile the
    // NUMMER of the record. Writing and reading again need the latter.
    const int zeile = m_zeilen[Zeile];
    // The date is checked first and nothing is written when it is wrong. The second branch calls
    // _Erfassung_Schreiben just when both numbers could be read, and a refusal there leads to the
    // same message as unreadable numbers. So at most one message appears per change.
    if (!okDatum)
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie das Datum als TT.MM.JJJJ an."), mv::vcl::MsgType::Warning,
                            mv::vcl::mbOK);
    else if (!okGrad || !okMenge || !TInventurHE(m_t)._Erfassung_Schreiben(zeile, e))
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie einen Fertigungsgrad von 0 bis 100 % und eine Zählmenge ab "
                                           "0,00 an."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    // the cells show what is stored (in place: this runs inside the grid's change signal)
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    auto q = abfrage(m_t,
                     QStringLiteral("select FERTIGUNGSGRAD, ZAEHL_MENGE, INV_ERFASST_DATUM, PERSONAL_NR_1, PERSONAL_NR_2, "
                                    "PDA_GERAETE_ID from INVENTUR_HE_LISTE where NUMMER = :n"),
                     {{QStringLiteral("n"), zeile}});
    q->open();
    // If the record no longer exists, the query gives no row and the cells keep what was typed
    // until the next reload.
    if (!q->eof())
        erfassungZeigen(Zeile, q->field(0).value(), q->field(1).value(),
                        q->field(2).isNull() ? QDateTime() : q->field(2).asDateTime(),
                        q->field(3).isNull() ? -1 : q->field(3).asInteger(),
                        q->field(4).isNull() ? -1 : q->field(4).asInteger(), q->field(5).asString());
    q->close();
    ta.festschreiben();
}

void TFInventur_HE::_Hinzufuegen()
{
    if (m_kopf < 0)
        return;
    auto* d = mv::vcl::createForm<TFInventur_HE_Liste_Append>(this);
    const int ergebnis = d->showModal();
    // The input is copied out of the dialog before free(), and the result is judged after it, so
    // the dialog is released on cancel as well.
    const QString auftrag = d->edt_Auftragsnummer->text();
    const QString pos = d->edt_Auftragsposition->text();
    d->free();
    if (ergebnis != mv::vcl::mrOk)
        return;
    QString meldung;
    const int nr = TInventurHE(m_t)._Position_Hinzufuegen(m_kopf, auftrag, pos, meldung);
    if (nr < 0) {
        // The kind of message hangs on the wording: a text containing "ungültig" is shown as a
        // warning, others as information. Rewording the messages of _Position_Hinzufuegen can
        // change the icon here.
        mv::vcl::messageDlg(meldung,
                            meldung.contains(QStringLiteral("ungültig")) ? mv::vcl::MsgType::Warning
                                                                         : mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    _Aktualisieren();
    // The line is looked up by its number, as its row depends on the sort order. With a filter
    // that hides the new line indexOf() gives -1 and the selection stays as the reload left it.
    // Otherwise the cursor lands in the completion cell, ready for typing.
    const int r = m_zeilen.indexOf(nr);
    if (r >= 0)
        grd_Inventurliste->setCurrentCell(r, spGrad);
}

// Works on the current row, even when several rows are marked. The row test also covers an empty
// list, where currentRow() is -1.
void TFInventur_HE::_Entfernen()
{
    const int r = grd_Inventurliste->currentRow();
    if (m_kopf < 0 || r < 0 || r >= m_zeilen.size())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den markierten Inventurlisten-Satz löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    TInventurHE(m_t)._Zeile_Entfernen(m_zeilen[r]);
    _Aktualisieren();
}

// Finds the first loaded line whose order number is exactly the typed one; lines hidden by the
// filter are not found. With the orders 4711, 4711, 4800 a search for 4711 selects row 0. Text
// that is no number, or no match, gives false and leaves the selection alone.
bool TFInventur_HE::_Suchen()
{
    bool ok = false;
    const int auftrag = edt_Suche_Auftrag->text().trimmed().toInt(&ok);
    const int r = ok ? m_auftraege.indexOf(auftrag) : -1;
    if (r < 0)
        return false;
    grd_Inventurliste->setCurrentCell(r, spAuftrag);
    return true;
}

void TFInventur_HE::_Neu()
{
    if (mv::vcl::messageDlg(
            QStringLiteral("Möchten Sie eine neue Inventurzählliste für halbfertige Erzeugnisse anlegen?"),
            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    auto* d = mv::vcl::createForm<TFInventur_HE_Kopf>(this);
    d->Modus = 2;
    d->ListenNr = -1;
    const int ergebnis = d->showModal();
    // The dialog hands the number back in ListenNr, so it has to be read before free(). The -1 set
    // above tells a list that was really created from one that was not.
    const int nr = d->ListenNr;
    d->free();
    if (ergebnis == mv::vcl::mrOk && nr >= 0)
        _Liste_Oeffnen(nr);
}

void TFInventur_HE::_Bearbeiten()
{
    if (m_kopf < 0)
        return;
    auto* d = mv::vcl::createForm<TFInventur_HE_Kopf>(this);
    d->Modus = 1;
    d->ListenNr = m_kopf;
    d->showModal();
    d->free();
    // Opened again whatever the dialog returned, so that a changed title shows and the lines are
    // read anew.
    _Liste_Oeffnen(m_kopf);
}

void TFInventur_HE::_Liste_Waehlen()
{
    auto* d = mv::vcl::createForm<TFInventurListe_HE>(this);
    const int ergebnis = d->showModal();
    const int nr = d->Gewaehlte_Nummer;
    d->free();
    // Picking the list that is already open does nothing; its lines are not read again.
    if (ergebnis == mv::vcl::mrOk && nr >= 0 && nr != m_kopf)
        _Liste_Oeffnen(nr);
}

// Values the lines of the list on request, under the filter set in the controls and, if ticked,
// limited to orders without a value. The lines are reloaded afterwards even when an error was
// reported, because those valued before it keep their result.
void TFInventur_HE::_Bewertung()
{
    if (m_kopf < 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie jetzt die Inventurbewertung durchführen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // The reload puts the cursor on the first row, so the row is remembered here and restored at
    // the end. It is kept as a position, not as a line number, hence the test against the new row
    // count.
    const int zeile = grd_Inventurliste->currentRow();
    TErgebnis<int> bewertet = 0;
    {
        mv::vcl::WaitCursor sanduhr;
        grd_Inventurliste->setUpdatesEnabled(false);
        pb_Fortschritt->setValue(0);
        pb_Fortschritt->setVisible(true);
        // The destructor hides the bar and lets the grid paint again, also when the valuation
        // throws. A grid left with updates off would look frozen.
        struct Ende {
            TFInventur_HE* w;
            ~Ende()
            {
                w->pb_Fortschritt->setVisible(false);
                w->grd_Inventurliste->setUpdatesEnabled(true);
            }
        } ende{this};
        // The callback passes an index counted from zero, so one is added: for n = 40 the last
        // step, i = 39, sets the bar to 40 and fills it.
        bewertet = TInventurHE(m_t)._Bewertung(m_kopf, Ansicht(), chk_NurOhneWert->isChecked(), [this](int i, int n) {
            pb_Fortschritt->setMaximum(n);
            pb_Fortschritt->setValue(i + 1);
        });
    }
    // shown after the progress bar is gone; the lines valued before stay
    _Ergebnis_Zeigen(bewertet, QStringLiteral("TFInventur_HE._Bewertung()"));
    _Aktualisieren();
    if (zeile >= 0 && zeile < grd_Inventurliste->rowCount())
        grd_Inventurliste->setCurrentCell(zeile, 0);
}

// Needs at least one loaded line, so it also does nothing when the filter leaves the grid empty.
// The list is opened again after the dialog, whatever its result, so that the columns with the
// list and record number of the take-over show the present state.
void TFInventur_HE::_Uebernahme()
{
    if (m_kopf < 0 || m_zeilen.isEmpty())
        return;
    auto* d = mv::vcl::createForm<TFInventur_HE_Uebernahme_Stamm>(this);
    d->ListenNr = m_kopf;
    d->showModal();
    d->free();
    _Liste_Oeffnen(m_kopf);
}

// Runs the query of the grid again with the present controls instead of reading the cells, so the
// file holds the stored data. List 12 is exported under the name "Inventurliste_HE_12". The query
// stays open during the export and is closed before the transaction is committed.
void TFInventur_HE::_CSV_Export()
{
    if (m_kopf < 0 || !_dataGlobal)
        return;
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    auto q = abfrage(m_t, TInventurHE::Zeilen_Sql(Ansicht()), {{QStringLiteral("nummer_inventur_he_kopf"), m_kopf}});
    q->open();
    _Ergebnis_Zeigen(_dataGlobal->_Daten_Exportieren(q.get(), QStringLiteral("Inventurliste_HE_%1").arg(m_kopf)),
                     QStringLiteral("_Daten_Exportieren"));
    q->close();
    ta.festschreiben();
}

// Unlike the CSV export, this hands over the grid itself, so it covers the lines as last loaded.
void TFInventur_HE::_Excel_Export()
{
    if (m_kopf < 0)
        return;
    _Tabelle_Exportieren(grd_Inventurliste, Aktuelles_Benutzerverzeichnis);
}

// The column clicked decides what is opened, the current row for which record. The article number
// comes from the cell, the order number from m_auftraege at the same index; clicks on other
// columns do nothing.
void TFInventur_HE::_Stammformular_Oeffnen(int Spalte)
{
    const int r = grd_Inventurliste->currentRow();
    if (r < 0 || r >= m_zeilen.size())
        return;
    if (Spalte == spArtikel || Spalte == spBezeichnung)
        _Artikel_Oeffnen_Mit_Owner(nullptr, grd_Inventurliste->item(r, spArtikel)->text(), -1, -1);
    else if (Spalte == spAuftrag || Spalte == spPosition)
        _Auftrag_Oeffnen(m_auftraege[r]);
}

// Hands over the number of the list and no view, so the filter and sort controls play no part
// here. The message is shown as an error when no file was written and as information when there
// are files; an empty message means nothing is shown.
void TFInventur_HE::_PDA_Export()
{
    if (m_kopf < 0)
        return;
    QString meldung;
    const QStringList dateien = TInventurHE(m_t)._PDA_Export(PDA_Ordner, PDA_Geraete, m_kopf, meldung);
    if (!meldung.isEmpty())
        mv::vcl::messageDlg(meldung, dateien.isEmpty() ? mv::vcl::MsgType::Error : mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
}

void TFInventur_HE::_Drucken()
{
    if (m_kopf < 0) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie zunächst die gewünschte Inventurzählliste aus."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (m_zeilen.isEmpty() || !_Listendienst_Da(Listendienste().Drucken))
        return;
    // The print service gets the numbers of the loaded lines in grid order. The printout therefore
    // follows the filter and sort of the last reload, not controls changed since then.
    QStringList nummern;
    for (int n : m_zeilen)
        nummern << QString::number(n);
    Listendienste().Drucken(this,
                            {QStringLiteral("Inventurliste_HE;1"), QStringLiteral("Inventurliste_HE_HalbFertig;1"),
                             QStringLiteral("Inventurliste_HE_Fertig;1"),
                             QStringLiteral("Inventurliste_HE_HalbFertig_Bewertung;1"),
                             QStringLiteral("Inventurliste_HE_Fertig_Bewertung;1"),
                             QStringLiteral("Inventur_HE_Zaehlliste;1")},
                            nummern);
}

// Three outcomes are kept apart: an error is shown by _Ergebnis_Zeigen, a plain false means the
// list was not deleted, and true goes on to the next list. In the first two cases the window stays
// on the present list.
void TFInventur_HE::_Loeschen()
{
    if (m_kopf < 0) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie zunächst eine Inventurliste für halbfertige Erzeugnisse aus."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie die aktuell gewählte Inventur löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // Filled by _Loeschen with the list to show next; it stays below zero when there is none.
    int naechste = -1;
    const int nr = m_kopf;
    const TErgebnis<bool> geloescht = TInventurHE(m_t)._Loeschen(nr, naechste);
    if (!_Ergebnis_Zeigen(geloescht, QStringLiteral("TFInventur_HE._Loeschen()")))
        return;
    if (!*geloescht) {
        mv::vcl::messageDlg(QStringLiteral("Die Inventurliste \"%1 konnte nicht gelöscht werden.").arg(nr),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    QString text = QStringLiteral("Die Inventurliste \"%1 wurde erfolgreich gelöscht.").arg(nr);
    if (naechste >= 0)
        text += QStringLiteral("\r\nDie Inventurliste mit der Nummer \"%1\" wird jetzt geladen.").arg(naechste);
    mv::vcl::messageDlg(text, mv::vcl::MsgType::Information, mv::vcl::mbOK);
    // Until this call m_kopf still holds the number of the deleted list. With -1 the window goes
    // to its state without a list, and grid and buttons follow.
    _Liste_Oeffnen(naechste);
}
