#include "partners/adresswahl/fkundlist.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QVBoxLayout>

#include "admin/lookup/datalookup.h"
#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"

using fensterbau::benannt;

namespace {

QString literal(const QString& wert)
{
    QString w = wert;
    w.replace(QLatin1Char('\''), QStringLiteral("''"));
    return w;
}

QLineEdit* nurZiffern(QLineEdit* e)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

} // namespace

TFKundlist::TFKundlist(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FKundlist"));
    setClassName(QStringLiteral("TFKundlist"));
    setCaption(QStringLiteral("Kundenliste"));
    resize(820, 560);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(
        this, QStringLiteral("Kundenliste"),
        QStringLiteral("Übersicht und Auswahl von Interessenten oder Kunden. Geben Sie unter Suchname, Kundennummer "
                       "oder Debitorennummer einen Wert ein, um die Kundenliste nach diesen Werten zu filtern."),
        50);
    v->addWidget(ip_Kopf);

    auto* filter = new QGridLayout;
    edt_Suchname = benannt(new QLineEdit(this), "edt_Suchname");
    edt_Suchname->setToolTip(QStringLiteral(
        "Geben Sie hier den Suchnamen des Kunden/Interessenten an\r\n(* ist als Platzhalter erlaubt)."));
    edt_Kundennummer = nurZiffern(benannt(new QLineEdit(this), "edt_Kundennummer"));
    edt_Kundennummer->setToolTip(
        QStringLiteral("Geben Sie hier die Kundennummer an.\r\n(* ist als Platzhalter NICHT erlaubt)."));
    edt_Debitorennummer = nurZiffern(benannt(new QLineEdit(this), "edt_Debitorennummer"));
    edt_Debitorennummer->setToolTip(
        QStringLiteral("Geben Sie hier die Debitorennummer an.\r\n(* ist als Platzhalter NICHT erlaubt)."));
    cb_Art = benannt(new QComboBox(this), "cb_Art");
    cb_Art->addItems({QStringLiteral("ALLE"), QStringLiteral("Interessenten"), QStringLiteral("Kunden")});
    cb_Aktiv = benannt(new QComboBox(this), "cb_Aktiv");
    cb_Aktiv->addItems({QStringLiteral("Egal"), QStringLiteral("Ja"), QStringLiteral("Nein")});
    int spalte = 0;
    for (auto [text, w] : {std::pair<const char*, QWidget*>{"Suchname", edt_Suchname},
                           {"Kundennummer", edt_Kundennummer},
                           {"Debitorennummer", edt_Debitorennummer},
                           {"Art", cb_Art},
                           {"Aktiv", cb_Aktiv}}) {
        filter->addWidget(new QLabel(QString::fromUtf8(text), this), 0, spalte);
        filter->addWidget(w, 1, spalte++);
    }
    btn_Aktualisieren = fensterbau::knopf(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Aktualisieren->setToolTip(QStringLiteral("Ansicht / Auswahl aktualisieren"));
    btn_FilterZuruecksetzen = fensterbau::knopf(this, QStringLiteral("btn_FilterZuruecksetzen"), QStringLiteral("Filtereinstellungen zurücksetzen"));
    filter->addWidget(btn_Aktualisieren, 1, spalte++);
    filter->addWidget(btn_FilterZuruecksetzen, 1, spalte);
    v->addLayout(filter);

    MemTbl_Kunden = benannt(new mv::db::MemoryDataSet(this), "MemTbl_Kunden");
    using mv::db::FieldType;
    MemTbl_Kunden->addFieldDef(QStringLiteral("KUNDENNR"), FieldType::Integer);
    MemTbl_Kunden->addFieldDef(QStringLiteral("DEBITORNR"), FieldType::Integer);
    MemTbl_Kunden->addFieldDef(QStringLiteral("SUCHNAME"), FieldType::String, 100);
    MemTbl_Kunden->addFieldDef(QStringLiteral("ART"), FieldType::String, 20);
    MemTbl_Kunden->addFieldDef(QStringLiteral("PLZ"), FieldType::String, 10);
    MemTbl_Kunden->addFieldDef(QStringLiteral("ORT"), FieldType::String, 100);
    MemTbl_Kunden->addFieldDef(QStringLiteral("AUFTRAGSSPERRE"), FieldType::String, 1);
    MemTbl_Kunden->addFieldDef(QStringLiteral("LIEFERSPERRE"), FieldType::String, 1);
    MemTbl_Kunden->addFieldDef(QStringLiteral("AKTIV"), FieldType::String, 1);
    ds_Kunden = new mv::db::DataSource(this);
    ds_Kunden->setDataSet(MemTbl_Kunden);
    grd_Kunden = fensterbau::gitter(this, "grd_Kunden", ds_Kunden,
                                    {{"SUCHNAME", QStringLiteral("Suchname")},
                                     {"KUNDENNR", QStringLiteral("Kunden-~nummer")},
                                     {"DEBITORNR", QStringLiteral("Debitoren-~nummer")},
                                     {"ART", QStringLiteral("Art")},
                                     {"PLZ", QStringLiteral("PLZ")},
                                     {"ORT", QStringLiteral("Ort")},
                                     {"AUFTRAGSSPERRE", QStringLiteral("Auftrags-~sperre")},
                                     {"LIEFERSPERRE", QStringLiteral("Liefer-~sperre")}});
    // the locks as check boxes ("J" checked); the list stays read-only
    for (const char* sperre : {"AUFTRAGSSPERRE", "LIEFERSPERRE"})
        if (mv::comp::TwowDBGridColumn* c = grd_Kunden->Columns().ColumnByName(QLatin1String(sperre)))
            c->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
    grd_Kunden->installEventFilter(this);
    v->addWidget(grd_Kunden, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btn_Uebernehmen = fensterbau::knopf(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Uebernehmen->setToolTip(QStringLiteral("gewählten Kunden / Interessenten übernehmen"));
    btn_Schliessen = fensterbau::knopf(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    knoepfe->addWidget(btn_Uebernehmen);
    knoepfe->addWidget(btn_Schliessen);
    v->addLayout(knoepfe);
    setCancelButton(btn_Schliessen);

    for (QLineEdit* e : {edt_Suchname, edt_Kundennummer, edt_Debitorennummer}) {
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        });
        connect(e, &QLineEdit::returnPressed, this, [this] {
            _Filter_Kundenliste(2);
            if (btn_Uebernehmen->isEnabled())
                grd_Kunden->setFocus();
        });
    }
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { _Filter_Kundenliste(2); });
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, [this] { _Filter_Kundenliste(2); });
    connect(btn_FilterZuruecksetzen, &QPushButton::clicked, this, [this] { Filter_Zuruecksetzen(); });
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { Schliessen(); });
    grd_Kunden->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { Uebernehmen(); };
}

TFKundlist::~TFKundlist() = default;

void TFKundlist::FormCreate()
{
    cb_Art->setCurrentIndex(0);
    m_version = -1;
    _Filter_Kundenliste(2);
}

void TFKundlist::doShow()
{
    TFQuorForm_MV::doShow();
    // the active flag chosen here takes effect with the next filter
    cb_Aktiv->setCurrentIndex(1);
    const QString schluessel = Formular_Schluessel.trimmed();
    if (!schluessel.isEmpty() && MemTbl_Kunden->active()) {
        MemTbl_Kunden->locate(QStringLiteral("KUNDENNR"), schluessel.toInt());
        Formular_Schluessel.clear();
    }
    edt_Suchname->setFocus();
}

QString TFKundlist::Filtertext() const
{
    QStringList zeilen;
    const QString suchname = edt_Suchname->text().trimmed();
    if (!suchname.isEmpty())
        zeilen << QStringLiteral("[SUCHNAME] = '") + literal(suchname.toUpper()) + QStringLiteral("*'");
    const QString kdnr = edt_Kundennummer->text().trimmed();
    if (!kdnr.isEmpty())
        zeilen << QStringLiteral("[KUNDENNR] = '") + literal(kdnr) + QLatin1Char('\'');
    const QString debnr = edt_Debitorennummer->text().trimmed();
    if (!debnr.isEmpty())
        zeilen << QStringLiteral("[DEBITORNR] = '") + literal(debnr) + QLatin1Char('\'');
    // "ALLE" lists every row, also those without a kind
    switch (cb_Art->currentIndex()) {
    case 1: zeilen << QStringLiteral("[ART] = 'Interessent'"); break;
    case 2: zeilen << QStringLiteral("[ART] = 'Kunde'"); break;
    default: break;
    }
    switch (cb_Aktiv->currentIndex()) {
    case 1: zeilen << QStringLiteral("[AKTIV] = 'J'"); break;
    case 2: zeilen << QStringLiteral("[AKTIV] = 'N'"); break;
    default: break;
    }
    return zeilen.join(QStringLiteral(" and "));
}

void TFKundlist::_Filter_Kundenliste(int Modus)
{
    grd_Kunden->setUpdatesEnabled(false);
    if (Modus == 0 || Modus == 1) {
        cb_Art->setCurrentIndex(Modus == 0 ? 2 : 1);
        cb_Art->setEnabled(false);
    }
    try {
        if (_dataLookUp)
            _dataLookUp->_Get_Kundenliste_Komplett(m_version, MemTbl_Kunden);
        if (!MemTbl_Kunden->active())
            MemTbl_Kunden->createDataSet();
        // search names compare in any case: the copy holds them upper-cased
        const bool gefiltert = MemTbl_Kunden->filtered();
        MemTbl_Kunden->setFiltered(false);
        for (MemTbl_Kunden->first(); !MemTbl_Kunden->eof(); MemTbl_Kunden->next()) {
            mv::db::Field& f = MemTbl_Kunden->fieldByName(QStringLiteral("SUCHNAME"));
            const QString gross = f.asString().toUpper();
            if (f.asString() != gross) {
                MemTbl_Kunden->edit();
                f.setAsString(gross);
                MemTbl_Kunden->post();
            }
        }
        MemTbl_Kunden->setFiltered(gefiltert);
        const QString text = Filtertext();
        if (_SQL_Anzeigen(zQuorSQLAnzeige(), QStringLiteral("-- <Filterstring für MemTable>\r\n\r\n") + text)) {
            MemTbl_Kunden->setFilter(text);
            MemTbl_Kunden->setFiltered(true);
            MemTbl_Kunden->first();
        }
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(QStringLiteral("TFKundlist._Filter_Kundenliste()"),
                                    QStringLiteral("Fehler beim Filtern der Kundenliste.\r\n")
                                        + QString::fromUtf8(e.what()),
                                    QString(), &e);
    }
    grd_Kunden->setUpdatesEnabled(true);
    knopfSetzen();
}

void TFKundlist::knopfSetzen()
{
    btn_Uebernehmen->setEnabled(MemTbl_Kunden->active() && !MemTbl_Kunden->isEmpty());
}

bool TFKundlist::Uebernehmen()
{
    if (!MemTbl_Kunden->active() || MemTbl_Kunden->isEmpty())
        return false;
    const int nr = MemTbl_Kunden->fieldByName(QStringLiteral("KUNDENNR")).asInteger();
    if (_dataGlobal) {
        if (_dataGlobal->_Kunde_Hat_Auftragssperre(nr) && !_dataGlobal->_Kunde_Sperre_Fragen(nr, 0))
            return false;
        if (_dataGlobal->_Kunde_Hat_Liefersperre(nr) && !_dataGlobal->_Kunde_Sperre_Fragen(nr, 1))
            return false;
    }
    Auswahl_Nummer = QString::number(nr);
    Auswahl_Name = MemTbl_Kunden->fieldByName(QStringLiteral("SUCHNAME")).asString();
    setModalResult(mv::vcl::mrOk);
    return true;
}

void TFKundlist::Schliessen()
{
    Auswahl_Nummer.clear();
    Auswahl_Name.clear();
    setModalResult(mv::vcl::mrCancel);
}

void TFKundlist::Filter_Zuruecksetzen()
{
    edt_Suchname->clear();
    edt_Kundennummer->clear();
    edt_Debitorennummer->clear();
    if (cb_Art->isEnabled())
        cb_Art->setCurrentIndex(0);
    _Filter_Kundenliste(2);
}

bool TFKundlist::eventFilter(QObject* o, QEvent* e)
{
    if (o == grd_Kunden && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Uebernehmen();
            return true;
        }
    }
    return TFQuorForm_MV::eventFilter(o, e);
}
