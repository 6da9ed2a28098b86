#include "partners/kalender/fzeitmodelle.h"

#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/util/colors.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/knopfzeile.h"
#include "partners/kalender/kalenderregeln.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;

namespace {

const char* const kModellSpalten[] = {"NUMMER", "BEZ", "WOARBSTD", "KZ", "FARBE"};
const char* const kTagSpalten[] = {"NUMMER", "ZEITMODELLNR", "WOCHTAG", "ARBZEITVON", "ARBZEITBIS", "PAUSEMIN",
                                   "ARBSTD"};

// the colours of the colour box: the sixteen basic colours (Windows values)
const struct {
    const char* name;
    int farbe;
} kFarben[] = {{"Schwarz", 0x000000}, {"Kastanienbraun", 0x000080}, {"Grün", 0x008000},  {"Oliv", 0x008080},
               {"Marineblau", 0x800000}, {"Violett", 0x800080},     {"Petrol", 0x808000}, {"Grau", 0x808080},
               {"Silber", 0xC0C0C0}, {"Rot", 0x0000FF},             {"Hellgrün", 0x00FF00}, {"Gelb", 0x00FFFF},
               {"Blau", 0xFF0000},   {"Pink", 0xFF00FF},            {"Türkis", 0xFFFF00}, {"Weiß", 0xFFFFFF}};

void farbeHinzufuegen(QComboBox* box, const QString& name, int farbe)
{
    QPixmap muster(16, 12);
    muster.fill(mv::comp::ToQColor(farbe));
    box->addItem(QIcon(muster), name, farbe);
}

// The model grid's colour column: the cell shows the colour, the editor is
// a colour box of the basic colours ("Weitere Farben ..." picks any).
void farbspalteEinrichten(mv::comp::TwowDBGrid* grid)
{
    mv::comp::TwowDBGridColumn* c = grid->Columns().ColumnByName(QStringLiteral("FARBE"));
    if (!c)
        return;
    auto* box = new QComboBox(grid);
    box->setObjectName(grid->objectName() + QStringLiteral("_Farbe"));
    box->hide();
    for (const auto& f : kFarben)
        farbeHinzufuegen(box, QString::fromUtf8(f.name), f.farbe);
    box->addItem(QStringLiteral("Weitere Farben ..."), -1);
    QObject::connect(box, &QComboBox::activated, box, [box](int index) {
        if (box->itemData(index).toInt() != -1)
            return;
        const QColor farbe = QColorDialog::getColor(Qt::white, box->window());
        if (!farbe.isValid()) {
            box->setCurrentIndex(0);
            return;
        }
        const int wert = mv::comp::FromQColor(farbe);
        farbeHinzufuegen(box, QStringLiteral("Benutzerdefiniert"), wert);
        box->setCurrentIndex(box->count() - 1);
    });
    c->Component = box;
    c->OnGetValue = [](mv::comp::TwowDBGridColumn&, const QString&, QString& wert) { wert.clear(); };
    c->OnSetEdit = [](mv::comp::TwowDBGridColumn&, QWidget* editor, const QString&, const QString& wert) {
        auto* b = qobject_cast<QComboBox*>(editor);
        bool zahl = false;
        const int farbe = wert.trimmed().toInt(&zahl);
        if (!b || !zahl)
            return;
        int i = b->findData(farbe);
        if (i < 0 || farbe == -1) {
            farbeHinzufuegen(b, QStringLiteral("Benutzerdefiniert"), farbe);
            i = b->count() - 1;
        }
        b->setCurrentIndex(i);
    };
    c->OnGetEdit = [](mv::comp::TwowDBGridColumn&, QWidget* editor, const QString&, QString& wert) {
        auto* b = qobject_cast<QComboBox*>(editor);
        if (b && b->currentData().toInt() != -1)
            wert = QString::number(b->currentData().toInt());
    };
    grid->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn& spalte, QBrush& pinsel, QPen&,
                                QFont&, bool&) {
        if (spalte.Name() != QLatin1String("FARBE"))
            return;
        bool zahl = false;
        const int farbe = g.GetAsStringByIndex(g.DataLink().DisplayIndex, QStringLiteral("FARBE")).toInt(&zahl);
        if (zahl)
            pinsel.setColor(mv::comp::ToQColor(farbe));
    };
}

// The day grid's weekday column: the cell shows the day's name, the editor
// offers the names and writes the key ("Mittwoch" is stored as "3MI").
void wochentagspalteEinrichten(mv::comp::TwowDBGrid* grid)
{
    mv::comp::TwowDBGridColumn* c = grid->Columns().ColumnByName(QStringLiteral("WOCHTAG"));
    if (!c)
        return;
    auto* box = new QComboBox(grid);
    box->setObjectName(grid->objectName() + QStringLiteral("_Wochentag"));
    box->hide();
    for (const char* k : {"1MO", "2DI", "3MI", "4DO", "5FR", "6SA", "7SO"})
        box->addItem(_Wochtag_Name(QLatin1String(k)), QLatin1String(k));
    c->Component = box;
    c->OnGetValue = [](mv::comp::TwowDBGridColumn&, const QString&, QString& wert) {
        const QString name = _Wochtag_Name(wert.trimmed());
        if (!name.isEmpty())
            wert = name;
    };
    c->OnSetEdit = [](mv::comp::TwowDBGridColumn&, QWidget* editor, const QString&, const QString& wert) {
        auto* b = qobject_cast<QComboBox*>(editor);
        if (!b)
            return;
        int i = b->findData(wert.trimmed());
        if (i < 0)
            i = b->findText(wert.trimmed());
        b->setCurrentIndex(i < 0 ? 0 : i);
    };
    c->OnGetEdit = [](mv::comp::TwowDBGridColumn&, QWidget* editor, const QString&, QString& wert) {
        if (auto* b = qobject_cast<QComboBox*>(editor))
            wert = b->currentData().toString();
    };
}

QPushButton* knopf(QWidget* eltern, QBoxLayout* zeile, const QString& name, const QString& text)
{
    QPushButton* b = fensterbau::knopf(eltern, name, text);
    zeile->addWidget(b);
    return b;
}

} // namespace

TFZeitmodelle::TFZeitmodelle(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FZeitmodelle"));
    setClassName(QStringLiteral("TFZeitmodelle"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Zeitmodelle"));
    resize(820, 600);
    IBTransaction = fensterbau::transaktion(this, "IBTransaction");
    auto* v = new QVBoxLayout(this);
    pc_Zeitmodelle = benannt(new QTabWidget(this), "pc_Zeitmodelle");
    auto* tsBetrieb = benannt(new QWidget(pc_Zeitmodelle), "ts_Betrieb");
    auto* tsKost = benannt(new QWidget(pc_Zeitmodelle), "ts_Kostenstellen");
    pc_Zeitmodelle->addTab(tsBetrieb, QStringLiteral("Zeitmodelle für Betrieb"));
    pc_Zeitmodelle->addTab(tsKost, QStringLiteral("Zeitmodelle für Kostenstellen"));
    seiteBauen(Betriebsmodelle, tsBetrieb, true);
    seiteBauen(Kostmodelle, tsKost, false);
    v->addWidget(pc_Zeitmodelle, 1);
    auto* fuss = new QHBoxLayout;
    fuss->addStretch();
    btn_Schliessen = knopf(this, fuss, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    v->addLayout(fuss);
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    pc_Zeitmodelle->setCurrentIndex(Kostenstellen);
}

TFZeitmodelle::~TFZeitmodelle() = default;

void TFZeitmodelle::seiteBauen(TSeite& s, QWidget* seite, bool betrieb)
{
    s.betrieb = betrieb;
    const QString p = betrieb ? QStringLiteral("Betrieb") : QStringLiteral("Kost");
    auto* v = new QVBoxLayout(seite);
    auto* teiler = new QSplitter(Qt::Vertical, seite);
    v->addWidget(teiler, 1);

    s.qryModelle = new mv::db::Query(this);
    s.qryModelle->setTransaction(IBTransaction);
    s.qryModelle->setObjectName(QStringLiteral("qry") + p + QStringLiteral("Zeitmodelle"));
    s.qryModelle->setSql(QStringLiteral("select * from ") + p.toUpper() + QStringLiteral("ZEITMODELLE order by NUMMER"));
    fensterbau::schreibSql(s.qryModelle, p.toUpper() + QStringLiteral("ZEITMODELLE"), kModellSpalten);
    s.dsModelle = new mv::db::DataSource(this);
    s.dsModelle->setDataSet(s.qryModelle);
    s.qryTage = new mv::db::Query(this);
    s.qryTage->setTransaction(IBTransaction);
    s.qryTage->setObjectName(QStringLiteral("qry") + p + QStringLiteral("ZeitmodellTage"));
    s.qryTage->setSql(QStringLiteral("select * from ") + p.toUpper()
                      + QStringLiteral("ZEITMODELLTAGE where ZEITMODELLNR = :iZeitmodellNr order by WOCHTAG, "
                                       "ARBZEITVON"));
    fensterbau::schreibSql(s.qryTage, p.toUpper() + QStringLiteral("ZEITMODELLTAGE"), kTagSpalten);
    s.dsTage = new mv::db::DataSource(this);
    s.dsTage->setDataSet(s.qryTage);

    auto* oben = new QWidget(teiler);
    auto* vo = new QVBoxLayout(oben);
    s.grdModelle = fensterbau::gitter(oben, betrieb ? "grd_BetriebZeitmodelle" : "grd_KostZeitmodelle", s.dsModelle,
                                      {{"BEZ", QStringLiteral("Bezeichnung")},
                                       {"WOARBSTD", QStringLiteral("Wochen-Std.")},
                                       {"KZ", QStringLiteral("Kz")},
                                       {"FARBE", QStringLiteral("Farbe")}},
                                      {QStringLiteral("NUMMER")});
    // edited in place: the grid shows the rows live and writes each cell
    s.grdModelle->SetDataCache(false);
    s.grdModelle->KeyField = QStringLiteral("NUMMER");
    _Raster_Bearbeitbar(s.grdModelle, s.qryModelle,
                        {QStringLiteral("BEZ"), QStringLiteral("WOARBSTD"), QStringLiteral("KZ"), QStringLiteral("FARBE")});
    farbspalteEinrichten(s.grdModelle);
    vo->addWidget(s.grdModelle, 1);
    auto* km = new QHBoxLayout;
    s.btnModellNeu = knopf(oben, km, QStringLiteral("btn_") + p + QStringLiteral("ModellNeu"), QStringLiteral("Neu"));
    s.btnModellLoeschen =
        knopf(oben, km, QStringLiteral("btn_") + p + QStringLiteral("ModellLoeschen"), QStringLiteral("Löschen"));
    s.btnModellAktualisieren = knopf(oben, km, QStringLiteral("btn_") + p + QStringLiteral("ModellAktualisieren"),
                                     QStringLiteral("Aktualisieren"));
    km->addStretch();
    vo->addLayout(km);

    auto* unten = new QWidget(teiler);
    auto* vu = new QVBoxLayout(unten);
    s.lblTage = new QLabel(QStringLiteral("Zeitmodell-Definition: "), unten);
    s.lblTage->setObjectName(QStringLiteral("lbl_") + p + QStringLiteral("Definition"));
    vu->addWidget(s.lblTage);
    s.grdTage = fensterbau::gitter(unten, betrieb ? "grd_BetriebZeitmodellTage" : "grd_KostZeitmodellTage", s.dsTage,
                                   {{"WOCHTAG", QStringLiteral("Wochentag")},
                                    {"ARBZEITVON", QStringLiteral("von")},
                                    {"ARBZEITBIS", QStringLiteral("bis")},
                                    {"PAUSEMIN", QStringLiteral("Pause (Min.)")},
                                    {"ARBSTD", QStringLiteral("Std.")}},
                                   {QStringLiteral("NUMMER"), QStringLiteral("ZEITMODELLNR")});
    s.grdTage->SetDataCache(false);
    s.grdTage->KeyField = QStringLiteral("NUMMER");
    _Raster_Bearbeitbar(s.grdTage, s.qryTage,
                        {QStringLiteral("WOCHTAG"), QStringLiteral("ARBZEITVON"), QStringLiteral("ARBZEITBIS"),
                         QStringLiteral("PAUSEMIN")});
    wochentagspalteEinrichten(s.grdTage);
    vu->addWidget(s.grdTage, 1);
    auto* kt = new QHBoxLayout;
    s.btnTagNeu = knopf(unten, kt, QStringLiteral("btn_") + p + QStringLiteral("TagNeu"), QStringLiteral("Neu"));
    s.btnTagLoeschen = knopf(unten, kt, QStringLiteral("btn_") + p + QStringLiteral("TagLoeschen"), QStringLiteral("Löschen"));
    s.btnTagAktualisieren =
        knopf(unten, kt, QStringLiteral("btn_") + p + QStringLiteral("TagAktualisieren"), QStringLiteral("Aktualisieren"));
    kt->addStretch();
    vu->addLayout(kt);

    TSeite* sp = &s;
    connect(s.btnModellNeu, &QPushButton::clicked, this, [this, sp] { Modell_Neu(*sp); });
    connect(s.btnModellLoeschen, &QPushButton::clicked, this, [this, sp] { Modell_Loeschen(*sp); });
    connect(s.btnModellAktualisieren, &QPushButton::clicked, this, [this, sp] { Modell_Aktualisieren(*sp); });
    connect(s.btnTagNeu, &QPushButton::clicked, this, [this, sp] { Tag_Neu(*sp); });
    connect(s.btnTagLoeschen, &QPushButton::clicked, this, [this, sp] { Tag_Loeschen(*sp); });
    connect(s.btnTagAktualisieren, &QPushButton::clicked, this, [this, sp] { Tag_Aktualisieren(*sp); });

    s.qryModelle->onNewRecord = [this, sp](mv::db::DataSet& ds) {
        ds.fieldByName(QStringLiteral("NUMMER"))
            .setAsInteger(datenzugriff::naechsteNummer(IBTransaction, sp->betrieb ? QStringLiteral("BETRIEBZEITMODELLE_NEXTNUMMER")
                                                                    : QStringLiteral("KOSTZEITMODELLE_NEXTNUMMER")));
        sp->grdTage->setEnabled(false);
    };
    s.qryModelle->afterPost = [sp](mv::db::DataSet&) { sp->grdTage->setEnabled(true); };
    s.qryModelle->afterCancel = [sp](mv::db::DataSet&) { sp->grdTage->setEnabled(true); };
    s.qryModelle->afterScroll = [this, sp](mv::db::DataSet&) { Definitionen_Zeigen(*sp); };
    s.qryTage->onNewRecord = [this, sp](mv::db::DataSet& ds) {
        ds.fieldByName(QStringLiteral("NUMMER"))
            .setAsInteger(datenzugriff::naechsteNummer(IBTransaction, sp->betrieb ? QStringLiteral("BETRZEITMODELLTAGE_NEXTNUMMER")
                                                                    : QStringLiteral("KOSTZEITMODELLTAGE_NEXTNUMMER")));
        ds.fieldByName(QStringLiteral("ZEITMODELLNR"))
            .setAsInteger(sp->qryModelle->fieldByName(QStringLiteral("NUMMER")).asInteger());
        if (sp->betrieb) {
            ds.fieldByName(QStringLiteral("ARBSTD")).setAsDouble(8);
        } else {
            ds.fieldByName(QStringLiteral("PAUSEMIN")).setAsInteger(0);
            ds.fieldByName(QStringLiteral("ARBSTD")).setAsDouble(0);
        }
    };
    // the hours follow the times; a period passing midnight counts to the
    // next day; the pause is not subtracted
    s.qryTage->afterOpen = [](mv::db::DataSet& ds) {
        auto stunden = [&ds](mv::db::Field&) {
            mv::db::Field& von = ds.fieldByName(QStringLiteral("ARBZEITVON"));
            mv::db::Field& bis = ds.fieldByName(QStringLiteral("ARBZEITBIS"));
            if (von.isNull() || bis.isNull())
                return;
            ds.fieldByName(QStringLiteral("ARBSTD")).setAsDouble(_Periode_Stunden(von.asTime(), bis.asTime()));
        };
        ds.fieldByName(QStringLiteral("ARBZEITVON")).onChange = stunden;
        ds.fieldByName(QStringLiteral("ARBZEITBIS")).onChange = stunden;
    };
    if (!betrieb)
        s.qryTage->beforePost = [](mv::db::DataSet& ds) {
            mv::db::Field& f = ds.fieldByName(QStringLiteral("ARBSTD"));
            f.setAsDouble(std::round(f.asDouble() * 100.0) / 100.0);
        };
}

void TFZeitmodelle::FormCreate()
{
    if (!_dataGlobal)
        return;
    fensterbau::anbinden({IBTransaction}, {Betriebsmodelle.qryModelle, Betriebsmodelle.qryTage,
                                           Kostmodelle.qryModelle, Kostmodelle.qryTage});
    try {
        if (!IBTransaction->active())
            IBTransaction->start();
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(QStringLiteral("TFZeitmodelle.FormCreate()"),
                                    QStringLiteral("Fehler beim Starten der Transaktion."), QString(), &e);
        return;
    }
    for (TSeite* s : {&Betriebsmodelle, &Kostmodelle}) {
        _dataGlobal->_DatasetOpen(s->qryModelle, QStringLiteral("Problem beim Ermitteln der Zeitmodelle."));
        Definitionen_Zeigen(*s);
    }
}

int TFZeitmodelle::Seite() const
{
    return pc_Zeitmodelle->currentIndex();
}

void TFZeitmodelle::Seite_Zeigen(int Seite)
{
    pc_Zeitmodelle->setCurrentIndex(Seite == Betrieb ? Betrieb : Kostenstellen);
}

void TFZeitmodelle::commitRetaining()
{
    transaktionBehalten(IBTransaction);
}

void TFZeitmodelle::Definitionen_Zeigen(TSeite& s)
{
    const QString routine = s.betrieb ? QStringLiteral("TFZeitmodelle._BetriebZeitmodelle_ZeitmodellDefinitionen()")
                                      : QStringLiteral("TFZeitmodelle._KostZeitmodelle_ZeitmodellDefinitionen()");
    const QString meldung =
        s.betrieb ? QStringLiteral("Problem beim Anzeigen der Zeitmodell-Definitionen für Betriebszeitmodelle.")
                  : QStringLiteral("Problem beim Anzeigen der Zeitmodell-Definitionen für Kostenstellen-Zeitmodelle.");
    try {
        const bool modell = s.qryModelle->active() && !s.qryModelle->isEmpty();
        s.lblTage->setText(QStringLiteral("Zeitmodell-Definition: ")
                           + (modell ? s.qryModelle->fieldByName(QStringLiteral("BEZ")).asString() : QString()));
        if (s.qryTage->active() && s.qryTage->isEditing())
            s.qryTage->post();
        s.qryTage->close();
        commitRetaining();
        s.qryTage->paramByName(QStringLiteral("iZeitmodellNr"))
            .setAsInteger(modell ? s.qryModelle->fieldByName(QStringLiteral("NUMMER")).asInteger() : -1);
        s.qryTage->open();
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung_Dataset(s.qryTage, routine, meldung, QString(), &e);
    }
}

void TFZeitmodelle::Modell_Neu(TSeite& s)
{
    if (!s.qryModelle->active())
        return;
    try {
        s.qryModelle->append();
        s.grdModelle->setFocus();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(s.qryModelle, QStringLiteral("TFZeitmodelle.Modell_Neu()"), e);
    }
}

void TFZeitmodelle::Modell_Loeschen(TSeite& s)
{
    if (!s.qryModelle->active() || s.qryModelle->isEmpty())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie dieses Zeitmodell wirklich löschen?"),
                            mv::vcl::MsgType::Information, mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return;
    try {
        const int nr = s.qryModelle->fieldByName(QStringLiteral("NUMMER")).asInteger();
        // the periods go with their model; calendar rows made from it stay
        s.qryTage->close();
        datenzugriff::ausfuehren(IBTransaction,
                               QStringLiteral("delete from ") + (s.betrieb ? QStringLiteral("BETRIEBZEITMODELLTAGE")
                                                                           : QStringLiteral("KOSTZEITMODELLTAGE"))
                                   + QStringLiteral(" where ZEITMODELLNR = :NR"),
                               {{QStringLiteral("NR"), nr}});
        s.qryModelle->deleteRecord();
        commitRetaining();
        Definitionen_Zeigen(s);
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(s.qryModelle, QStringLiteral("TFZeitmodelle.Modell_Loeschen()"), e);
    }
}

void TFZeitmodelle::Modell_Aktualisieren(TSeite& s)
{
    try {
        if (s.qryModelle->active() && s.qryModelle->isEditing())
            s.qryModelle->post();
        s.qryModelle->close();
        commitRetaining();
        _dataGlobal->_DatasetOpen(s.qryModelle, QStringLiteral("Problem beim Ermitteln der Zeitmodelle."));
        Definitionen_Zeigen(s);
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(s.qryModelle, QStringLiteral("TFZeitmodelle.Modell_Aktualisieren()"), e);
    }
}

void TFZeitmodelle::Tag_Neu(TSeite& s)
{
    if (!s.qryTage->active() || !s.qryModelle->active() || s.qryModelle->isEmpty() || s.qryModelle->isEditing())
        return;
    try {
        s.qryTage->append();
        s.grdTage->setFocus();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(s.qryTage, QStringLiteral("TFZeitmodelle.Tag_Neu()"), e);
    }
}

void TFZeitmodelle::Tag_Loeschen(TSeite& s)
{
    if (!s.qryTage->active() || s.qryTage->isEmpty())
        return;
    const QString frage = s.betrieb ? QStringLiteral("Möchten Sie dieses Zeitmodell-Definition wirklich löschen?")
                                    : QStringLiteral("Möchten Sie diese Zeitmodell-Definition wirklich löschen?");
    if (mv::vcl::messageDlg(frage, mv::vcl::MsgType::Information, mv::vcl::mbYes | mv::vcl::mbNo) != mv::vcl::mrYes)
        return;
    try {
        s.qryTage->deleteRecord();
        commitRetaining();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(s.qryTage, QStringLiteral("TFZeitmodelle.Tag_Loeschen()"), e);
    }
}

void TFZeitmodelle::Tag_Aktualisieren(TSeite& s)
{
    try {
        if (s.qryTage->active() && s.qryTage->isEditing()) {
            s.qryTage->post();
            if (!s.betrieb)
                commitRetaining();
        }
        if (s.betrieb && (!s.qryModelle->active() || s.qryModelle->isEmpty()))
            return;
        Definitionen_Zeigen(s);
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(s.qryTage, QStringLiteral("TFZeitmodelle.Tag_Aktualisieren()"), e);
    }
}

void TFZeitmodelle::doClose(mv::vcl::CloseAction& action)
{
    for (TSeite* s : {&Betriebsmodelle, &Kostmodelle}) {
        for (mv::db::Query* q : {s->qryTage, s->qryModelle}) {
            try {
                if (q->active() && q->isEditing())
                    q->post();
            } catch (const std::exception& e) {
                fensterbau::datenbankfehler(q, QStringLiteral("TFZeitmodelle.FormClose()"), e);
            }
            q->close();
        }
    }
    fensterbau::abschliessen(IBTransaction);
    TFQuorForm_MV::doClose(action);
}
