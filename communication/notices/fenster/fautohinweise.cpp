/*
 * Lists and edits the automatic notices that belong to one record, which can be an article, a
 * customer, a supplier or a customer order. The kind in m_art selects an entry of kArten, and that
 * entry decides the key column, the way the key is bound and the flag columns shown. The kind
 * therefore has to be set before _Laden, which saves an open edit, remembers the key and reopens
 * the query; new rows take kind and key from the same two members. Buttons and popup menu lead to
 * the same actions, and _AutoHinweise_Einbetten puts the form into another window.
 */
#include "communication/notices/fenster/fautohinweise.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/mdiprocesscontrol.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

namespace {

// Describes one kind of record: the column of AUTOHINWEISE that holds its key and the document
// types a notice can be switched on for, each a column with "J" or "N".
struct THinweisart {
    const char* schluessel;
    bool zahl;  // the key column is a number
    // the flag columns with their titles, in the order the test looks at them
    QList<QPair<const char*, const char*>> arten;
};

// by the kind of record: 0 article, 1 customer, 2 supplier, 3 customer order
const THinweisart kArten[] = {
    {"ARTIKELNR",
     false,
     {{"ARTBEST", "Bestellung"},
      {"ARTWE", "Wareneingang"},
      {"ARTANFRAGE", "Anfrage"},
      {"ARTVORKALK", "Vorkalkulation"},
      {"ARTANG", "Angebot"},
      {"ARTAUFTR", "Auftrag"},
      {"ARTLIEF", "Lieferschein"},
      {"ARTRECH", "Rechnung"}}},
    {"KDNR",
     false,
     {{"KDANFRAGE", "Anfrage"},
      {"KDVORKALK", "Vorkalkulation"},
      {"KDANG", "Angebot"},
      {"KDAUFTR", "Auftrag"},
      {"KDLIEF", "Lieferschein"},
      {"KDRECH", "Rechnung"}}},
    {"LIEFNR",
     true,
     {{"LIEFANFRAGE", "Anfrage"},
      {"LIEFBEST", "Bestellung"},
      {"LIEFLIEF", "Lieferschein"},
      {"LIEFRECH", "Rechnung"},
      {"LIEFWE", "Wareneingang"}}},
    {"AUFTRNR",
     true,
     {{"AUFTRANFRAGE", "Anfrage"},
      {"AUFTRBEST", "Bestellung"},
      {"AUFTRWE", "Wareneingang"},
      {"AUFTRLIEFLIEF", "Lieferschein Lief."},
      {"AUFTRLIEF", "Lieferschein"},
      {"AUFTRRECH", "Rechnung"}}},
};

const QString kOeffnenFehler = QStringLiteral("Problem beim Öffnen der Tabelle Auto-Hinweise.");

} // namespace

// Builds the query first, then the grid on top of it, then the buttons and last the menu, as each
// step uses the one before.
TFAutomatische_Hinweise::TFAutomatische_Hinweise(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFAutomatische_Hinweise"));
    setCaption(QStringLiteral("Automatische Hinweise"));
    ta_View = fensterbau::transaktion(this, "ta_View");
    qryHinweise = fensterbau::benannt(new mv::db::Query(this), "qryHinweise");
    qryHinweise->setTransaction(ta_View);
    dsHinweise = fensterbau::benannt(new mv::db::DataSource(this), "dsHinweise");
    dsHinweise->setDataSet(qryHinweise);
    QStringList spalten{QStringLiteral("NUMMER"), QStringLiteral("BEZ"), QStringLiteral("HINWEISTEXT"),
                        QStringLiteral("DOKUMENTPFAD"), QStringLiteral("DOKUMENT")};
    // The grid gets these titles ahead of the flags appended below. The test i >= 5 further down
    // and in spaltenAnzeigen counts on that, so a further text column here means changing both
    // places.
    QList<QPair<const char*, QString>> titel{{"BEZ", QStringLiteral("Bezeichnung")},
                                             {"HINWEISTEXT", QStringLiteral("Hinweis (F2) *")},
                                             {"DOKUMENTPFAD", QStringLiteral("Pfad")},
                                             {"DOKUMENT", QStringLiteral("Dokument *")},
                                             {"AUFTRNR", QStringLiteral("Auftrag-Nr.")}};
    // Collects the keys and flags of all four kinds, so one query and one grid serve each of them
    // and a change of kind only shows or hides columns.
    for (const THinweisart& a : kArten) {
        spalten << QLatin1String(a.schluessel);
        for (const auto& [feld, text] : a.arten) {
            spalten << QLatin1String(feld);
            titel << QPair<const char*, QString>{feld, QString::fromUtf8(text)};
        }
    }
    fensterbau::schreibSql(qryHinweise, QStringLiteral("AUTOHINWEISE"), spalten);
    // Fills a new row as soon as it is appended. Kind and key are read at that moment, so the row
    // belongs to the record loaded last.
    qryHinweise->onNewRecord = [this](mv::db::DataSet& ds) {
        ds.fieldByName(QStringLiteral("NUMMER"))
            .setAsInteger(datenzugriff::naechsteNummer(datenzugriff::gebunden(ta_View),
                                                       QStringLiteral("AUTOHINWEISE_NEXTNUMMER")));
        const THinweisart& a = kArten[m_art];
        // The same column and type as in the condition of _Laden, so the new row is found again on
        // reloading. For a supplier "70001" is stored in LIEFNR as the number 70001, while an
        // article number stays text.
        ds.fieldByName(QLatin1String(a.schluessel)).setValue(a.zahl ? QVariant(m_schluessel.toInt()) : QVariant(m_schluessel));
        // The flags of the other kinds are set to "N" too, so no flag is left null.
        for (const THinweisart& k : kArten)
            for (const auto& f : k.arten)
                ds.fieldByName(QLatin1String(f.first)).setAsString(QStringLiteral("N"));
    };

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    grdHinweise = fensterbau::gitter(this, "grdHinweise", dsHinweise, titel, {QStringLiteral("NUMMER")});
    // The flags are shown as check boxes; the text columns in front keep their plain display.
    for (int i = 0; i < grdHinweise->Columns().Count(); ++i) {
        mv::comp::TwowDBGridColumn* c = grdHinweise->Columns()[i];
        if (c->Title().isEmpty() || i >= 5)
            c->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
    }
    l->addWidget(grdHinweise, 1);
    auto* knoepfe = new QHBoxLayout;
    // Makes a button for an action without parameters and runs it through guarded. Refreshing and
    // assigning a document need an argument and are therefore connected by hand below.
    const auto knopf = [&](const char* name, const QString& text, const QString& hinweis, void (TFAutomatische_Hinweise::*aktion)()) {
        QPushButton* b = mv::vcl::button(this, QLatin1String(name), text, hinweis);
        connect(b, &QPushButton::clicked, this, [this, aktion] { mv::vcl::guarded([this, aktion] { (this->*aktion)(); }); });
        knoepfe->addWidget(b);
        return b;
    };
    btnHinzufuegen = knopf("btnHinzufuegen", QStringLiteral("Hinzufügen"), QString(), &TFAutomatische_Hinweise::BtHinzufuegenClick);
    btnLoeschen = knopf("btnLoeschen", QStringLiteral("Löschen"), QString(), &TFAutomatische_Hinweise::BtLoeschenClick);
    btnAktualisieren = mv::vcl::button(this, QStringLiteral("btnAktualisieren"), QStringLiteral("Aktualisieren"),
                                       QStringLiteral("Ansicht / Auswahl aktualisieren"));
    connect(btnAktualisieren, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Aktualisieren(m_schluessel); }); });
    knoepfe->addWidget(btnAktualisieren);
    btnDokument = mv::vcl::button(this, QStringLiteral("btnDokument"), QStringLiteral("Dokument zuordnen"),
                                  QStringLiteral("Dokument zur Meldung zuordnen"));
    connect(btnDokument, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            // The file dialog opens only if there is a row to take the document. Cancelling it
            // returns an empty name, which _Dokument_Setzen ignores.
            if (qryHinweise->active() && !qryHinweise->isEmpty())
                _Dokument_Setzen(QFileDialog::getOpenFileName(this, QStringLiteral("Dokument zuordnen"),
                                                              QCoreApplication::applicationDirPath()));
        });
    });
    knoepfe->addWidget(btnDokument);
    btnTesten = knopf("btnTesten", QStringLiteral("Meldung testen"), QStringLiteral("Testmeldung ausgeben"),
                      &TFAutomatische_Hinweise::_Meldung_Testen);
    knoepfe->addStretch();
    l->addLayout(knoepfe);
    // The menu entries are connected to the buttons, so these must exist by now.
    menueAnlegen();
    spaltenAnzeigen();
}

void TFAutomatische_Hinweise::menueAnlegen()
{
    // the grid's popup: the buttons' commands and resetting the stored layout
    pmHinweise = new QMenu(this);
    pmHinweise->setObjectName(QStringLiteral("pmHinweise"));
    const auto eintrag = [this](const char* name, const QString& text, QPushButton* knopf) {
        QAction* a = pmHinweise->addAction(text);
        a->setObjectName(QLatin1String(name));
        // The entry clicks its button and so does nothing while that button is disabled.
        connect(a, &QAction::triggered, knopf, &QPushButton::click);
        return a;
    };
    mnuHinzufuegen = eintrag("mnuHinzufuegen", QStringLiteral("Hinzufügen"), btnHinzufuegen);
    mnuLoeschen = eintrag("mnuLoeschen", QStringLiteral("Löschen"), btnLoeschen);
    mnuAktualisieren = eintrag("mnuAktualisieren", QStringLiteral("Aktualisieren"), btnAktualisieren);
    pmHinweise->addSeparator();
    mnuDokument = eintrag("mnuDokument", QStringLiteral("Dokument beifügen"), btnDokument);
    mnuTesten = pmHinweise->addAction(QStringLiteral("Test"));
    mnuTesten->setObjectName(QStringLiteral("mnuTesten"));
    // Calls the action directly and not through btnTesten, so a disabled button does not hold it
    // back; _Meldung_Testen checks for an empty list itself.
    connect(mnuTesten, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { _Meldung_Testen(); }); });
    pmHinweise->addSeparator();
    mnuAnzeigeZuruecksetzen = pmHinweise->addAction(QStringLiteral("Anzeige zurücksetzen"));
    mnuAnzeigeZuruecksetzen->setObjectName(QStringLiteral("mnuAnzeigeZuruecksetzen"));
    connect(mnuAnzeigeZuruecksetzen, &QAction::triggered, this, [this] {
        // Checked on each call, since neither the process control nor its handler has to be there.
        if (MDIProcessControl_MV && MDIProcessControl_MV->OnAnzeigeZuruecksetzen)
            mv::vcl::guarded([this] { MDIProcessControl_MV->OnAnzeigeZuruecksetzen(this); });
    });
    grdHinweise->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdHinweise, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmHinweise->popup(grdHinweise->mapToGlobal(p)); });
}

TFAutomatische_Hinweise::~TFAutomatische_Hinweise() = default;

// Changes the columns only; the rows stay those of the former kind until _Laden runs.
void TFAutomatische_Hinweise::SetSatzart(int Art)
{
    // A kind outside 0 to 3 becomes 1, the customer, so 7 and -1 both do. This keeps m_art a valid
    // index into kArten for all the other methods.
    m_art = Art >= 0 && Art <= 3 ? Art : 1;
    spaltenAnzeigen();
}

// Shows the flags of the current kind and hides the others. For kind 2 these are the five from
// LIEFANFRAGE to LIEFWE.
void TFAutomatische_Hinweise::spaltenAnzeigen()
{
    QStringList eigene;
    for (const auto& f : kArten[m_art].arten)
        eigene << QLatin1String(f.first);
    for (int i = 0; i < grdHinweise->Columns().Count(); ++i) {
        mv::comp::TwowDBGridColumn* c = grdHinweise->Columns()[i];
        const QString feld = c->FieldName();
        if (feld == QLatin1String("NUMMER"))
            continue;
        // The order number is shown for customer orders alone. It is tested by name before the
        // index rule, which would hide it as a column that is no flag.
        if (feld == QLatin1String("AUFTRNR"))
            c->SetVisible(m_art == 3);
        else if (i >= 5)
            c->SetVisible(eigene.contains(feld));
    }
}

// True also means that there was nothing to save; false means the row was refused and is still
// being edited, so callers that would leave the row have to stop.
bool TFAutomatische_Hinweise::speichern()
{
    if (!qryHinweise->active() || !qryHinweise->isEditing())
        return true;
    return fensterbau::speichern(qryHinweise);
}

void TFAutomatische_Hinweise::_Laden(const QString& Schluessel)
{
    // a row the database refused stays for correction
    if (!speichern())
        return;
    qryHinweise->close();
    // Kept for new rows, for refreshing and for the test message, which all use the key of the
    // last load.
    m_schluessel = Schluessel.trimmed();
    const THinweisart& a = kArten[m_art];
    try {
        datenzugriff::gebunden(ta_View);
        if (_dataGlobal)
            _dataGlobal->_Dataset_DB_Setzen(qryHinweise);
        transaktionErneuern(ta_View);
        // The column name comes from the fixed table kArten and can be put into the text; the key
        // itself is bound. Rows numbered 0 or below are left out.
        qryHinweise->setSql(QStringLiteral("select * from AUTOHINWEISE where NUMMER > 0 and ") + QLatin1String(a.schluessel)
                            + QStringLiteral(" = :SCHLUESSEL order by BEZ"));
        // For the numeric kinds a key that is no number becomes 0.
        qryHinweise->paramByName(QStringLiteral("SCHLUESSEL"))
            .setValue(a.zahl ? QVariant(m_schluessel.toInt()) : QVariant(m_schluessel));
        qryHinweise->open();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung_Dataset(qryHinweise, QStringLiteral("TFAutomatische_Hinweise._Hinweise_Laden"),
                                                kOeffnenFehler, datenzugriff::fehlerText(e), &e);
    }
    // Reached after a failed opening as well, so the columns and the test button match the query
    // even if it is closed.
    spaltenAnzeigen();
    btnTesten->setEnabled(qryHinweise->active() && !qryHinweise->isEmpty());
}

// The entry for callers that pass an article number: it sets the kind to article, whatever was set
// before, and ignores the other two arguments.
void TFAutomatische_Hinweise::_Laden(const QString& ArtikelNr, QObject*, const QVariantMap&)
{
    SetSatzart(0);
    _Laden(ArtikelNr);
}

// Reloads the list and returns to the row that was current. Saving comes first, so the number
// remembered is that of a stored row.
void TFAutomatische_Hinweise::_Aktualisieren(const QString& Schluessel)
{
    if (!speichern())
        return;
    // Stays invalid for a closed or empty list, and then no row is looked for after loading.
    const QVariant aktuell = qryHinweise->active() && !qryHinweise->isEmpty()
                                 ? qryHinweise->fieldByName(QStringLiteral("NUMMER")).value()
                                 : QVariant();
    _Laden(Schluessel);
    if (aktuell.isValid())
        grdHinweise->Locate(QStringLiteral("NUMMER"), aktuell);
}

void TFAutomatische_Hinweise::BtHinzufuegenClick()
{
    // The row being edited is saved first; if it is refused, no new one is begun.
    if (!qryHinweise->active() || !speichern())
        return;
    // Triggers onNewRecord, which sets number, key and flags before the user types.
    qryHinweise->append();
    grdHinweise->setFocus();
}

void TFAutomatische_Hinweise::BtLoeschenClick()
{
    if (!qryHinweise->active() || qryHinweise->isEmpty())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den automatischen Hinweis wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    try {
        // The delete runs in the transaction the list is read with. It is committed but kept open,
        // so the query need not be loaded again.
        TransaktionsWaechter ta(ta_View, TransaktionsBeginn::Fortsetzen);
        qryHinweise->deleteRecord();
        ta.festschreibenBehalten();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qryHinweise, QStringLiteral("TFAutomatische_Hinweise.BtLoeschenClick"), e);
    }
}

// Splits the file name over two columns: /doku/plan.pdf is stored as "/doku/" and "plan.pdf". The
// slash is added because absolutePath returns the folder without one.
void TFAutomatische_Hinweise::_Dokument_Setzen(const QString& Datei)
{
    if (Datei.isEmpty() || !qryHinweise->active() || qryHinweise->isEmpty())
        return;
    const QFileInfo f(Datei);
    qryHinweise->edit();
    qryHinweise->fieldByName(QStringLiteral("DOKUMENTPFAD")).setAsString(f.absolutePath() + QLatin1Char('/'));
    qryHinweise->fieldByName(QStringLiteral("DOKUMENT")).setAsString(f.fileName());
    // Stored at once, without waiting for the user to leave the row.
    speichern();
}

// Returns the flag column to test with, or an empty text if no flag is on. The loop does not stop
// at a hit, so the last one in the order of kArten wins: with KDANG and KDRECH both "J" it is
// KDRECH.
QString TFAutomatische_Hinweise::_Test_Dokumentart() const
{
    if (!qryHinweise->active() || qryHinweise->isEmpty())
        return QString();
    QString art;
    for (const auto& f : kArten[m_art].arten)
        if (qryHinweise->fieldByName(QLatin1String(f.first)).asString() == QLatin1String("J"))
            art = QLatin1String(f.first);
    return art;
}

void TFAutomatische_Hinweise::_Meldung_Testen()
{
    // Saves and reloads first, because the check is given only key and document type and not the
    // row on the screen.
    _Aktualisieren(m_schluessel);
    if (!qryHinweise->active() || qryHinweise->isEmpty() || !_dataGlobal)
        return;
    const QString art = _Test_Dokumentart();
    // Without a document type there is nothing to check, so the user is asked to switch one on.
    if (art.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte zuerst die gewünschte Dokumentenart für die Meldung aktivieren!"),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // Supplier and order are passed as numbers, matching the numeric keys in kArten. The default
    // branch is kind 3, as SetSatzart lets no other value through.
    switch (m_art) {
    case 0: _dataGlobal->_Check_AutoHinweis_ART(m_schluessel, art); break;
    case 1: _dataGlobal->_Check_AutoHinweis_KD(m_schluessel, art); break;
    case 2: _dataGlobal->_Check_AutoHinweis_Lief(m_schluessel.toInt(), art); break;
    default: _dataGlobal->_Check_AutoHinweis_AUFTR(m_schluessel.toInt(), art); break;
    }
}

bool TFAutomatische_Hinweise::closeQuery()
{
    speichern();
    // The query reads through ta_View, so it is closed before that transaction is brought to its
    // end.
    qryHinweise->close();
    fensterbau::abschliessen(ta_View);
    return TFQuorForm_MV::closeQuery();
}

// Each host gets one embedded form, found again by its name. The first call creates it and sets
// kind and design values; later calls only load the new key and ignore the other arguments.
// Without a host or panel the result is null.
TFAutomatische_Hinweise* _AutoHinweise_Einbetten(mv::vcl::Form* Host, QWidget* Panel, const QString& Schluessel,
                                                 int Art, const QString& DesignKategorie, bool DesignAktiv)
{
    if (!Host || !Panel)
        return nullptr;
    const QString name = QStringLiteral("AUTOHINWEISE_") + Host->objectName();
    auto* f = Host->findChild<TFAutomatische_Hinweise*>(name);
    if (!f) {
        // The host is the owner, which lets findChild come upon the form in the next call.
        f = mv::vcl::createForm<TFAutomatische_Hinweise>(Host);
        f->setObjectName(name);
        f->setFormStyle(mv::vcl::FormStyle::Normal);
        f->embedIn(Panel);
        if (!Panel->layout())
            new QVBoxLayout(Panel);
        Panel->layout()->addWidget(f);
        f->setProperty("zDesignActive", DesignAktiv);
        f->setProperty("zDesignCategoryName", DesignKategorie);
        // Has to come before _Laden below, which picks the key column by the kind.
        f->SetSatzart(Art);
    }
    f->_Laden(Schluessel);
    if (!f->isVisible())
        f->show();
    return f;
}
