#include "orders/dialoge/kleinedialoge.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"

using fensterbau::benannt;

namespace {

QHBoxLayout* knopfzeile(QVBoxLayout* v, std::initializer_list<QPushButton*> knoepfe)
{
    auto* z = new QHBoxLayout;
    z->addStretch(1);
    for (QPushButton* k : knoepfe)
        z->addWidget(k);
    v->addLayout(z);
    return z;
}

void schliessen(mv::vcl::Form* f, int ergebnis)
{
    if (f->isModal())
        f->setModalResult(ergebnis);
    else
        f->close();
}

} // namespace

// --- TFAufBeleg_Neu ----------------------------------------------------------------------------

TFAufBeleg_Neu::TFAufBeleg_Neu(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FAufBeleg_Neu"));
    setClassName(QStringLiteral("TFAufBeleg_Neu"));
    setCaption(QStringLiteral("Neuer Beleg zu Auftrag"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(420, 240);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Neuer Beleg zu Auftrag"),
                               QStringLiteral("Wählen Sie hier, welchen neuen Beleg Sie zum Auftrag anlegen möchten."), 40);
    v->addWidget(ip_Kopf);
    v->addWidget(new QLabel(QStringLiteral("Welcher neuer Beleg soll erzeugt werden ?"), this));
    rbn_LieferscheinKunde =
        benannt(new QRadioButton(QStringLiteral("Lieferschein an Kunde"), this), "rbn_LieferscheinKunde");
    rbn_Bestellung = benannt(new QRadioButton(QStringLiteral("Bestellung"), this), "rbn_Bestellung");
    rbn_LieferscheinLieferant =
        benannt(new QRadioButton(QStringLiteral("Lieferschein an Lieferant"), this), "rbn_LieferscheinLieferant");
    for (QRadioButton* r : {rbn_LieferscheinKunde, rbn_Bestellung, rbn_LieferscheinLieferant})
        v->addWidget(r);
    rbn_LieferscheinKunde->setChecked(true);
    v->addStretch(1);
    btn_OK = mv::vcl::button(this, QStringLiteral("btn_OK"), QStringLiteral("OK"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    knopfzeile(v, {btn_OK, btn_Abbrechen});
    setDefaultButton(btn_OK);
    setCancelButton(btn_Abbrechen);
    connect(btn_OK, &QPushButton::clicked, this, [this] { OK(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });
}

TFAufBeleg_Neu::~TFAufBeleg_Neu() = default;

void TFAufBeleg_Neu::FormCreate()
{
    Auswahl_Nummer.clear();
}

void TFAufBeleg_Neu::OK()
{
    if (rbn_Bestellung->isChecked())
        Auswahl_Nummer = QStringLiteral("1");
    else if (rbn_LieferscheinKunde->isChecked())
        Auswahl_Nummer = QStringLiteral("0");
    else
        Auswahl_Nummer = QStringLiteral("2");
    m_uebernommen = true;
    schliessen(this, mv::vcl::mrOk);
}

void TFAufBeleg_Neu::Abbrechen()
{
    Auswahl_Nummer.clear();
    m_uebernommen = false;
    schliessen(this, mv::vcl::mrCancel);
}

void TFAufBeleg_Neu::doClose(mv::vcl::CloseAction& action)
{
    if (!m_uebernommen)
        Auswahl_Nummer.clear();
    TFQuorForm_MV::doClose(action);
    action = mv::vcl::CloseAction::Free;
}

// --- TFAufBestPos --------------------------------------------------------------------------------

TFAufBestPos::TFAufBestPos(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FAufBestPos"));
    setClassName(QStringLiteral("TFAufBestPos"));
    setCaption(QStringLiteral("Bestellpositionen hochzählen"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(440, 220);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Bestellpositionen hochzählen"),
                               QStringLiteral("Die Bestellposition im Auftrag kann durch Eingeben eines Startwertes und "
                                              "einer Schrittweite automatisch hochgezählt werden."),
                               50);
    v->addWidget(ip_Kopf);
    auto* raster = new QGridLayout;
    edStartwert = benannt(new QLineEdit(this), "edStartwert");
    edSchrittweite = benannt(new QLineEdit(this), "edSchrittweite");
    int zeile = 0;
    for (auto [text, e] : {std::pair<const char*, QLineEdit*>{"Startwert", edStartwert}, {"Schrittweite", edSchrittweite}}) {
        // digits only
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        raster->addWidget(new QLabel(QString::fromUtf8(text), this), zeile, 0);
        raster->addWidget(e, zeile++, 1);
    }
    v->addLayout(raster);
    v->addStretch(1);
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    knopfzeile(v, {btn_Uebernehmen, btn_Abbrechen});
    setCancelButton(btn_Abbrechen);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });
}

TFAufBestPos::~TFAufBestPos() = default;

void TFAufBestPos::doShow()
{
    edStartwert->setText(QString::number(Startwert));
    edSchrittweite->setText(QString::number(Schrittweite));
    TFQuorForm_MV::doShow();
}

bool TFAufBestPos::Uebernehmen()
{
    bool ok1 = false, ok2 = false;
    const int start = edStartwert->text().trimmed().toInt(&ok1);
    const int schritt = edSchrittweite->text().trimmed().toInt(&ok2);
    if (!ok1 || !ok2)
        return false;
    Startwert = start;
    Schrittweite = schritt;
    schliessen(this, mv::vcl::mrOk);
    return true;
}

void TFAufBestPos::Abbrechen()
{
    schliessen(this, mv::vcl::mrCancel);
}

void TFAufBestPos::doClose(mv::vcl::CloseAction& action)
{
    TFQuorForm_MV::doClose(action);
    action = mv::vcl::CloseAction::Free;
}

// --- TFZusatzkosten ------------------------------------------------------------------------------

TFZusatzkosten::TFZusatzkosten(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FZusatzkosten"));
    setClassName(QStringLiteral("TFZusatzkosten"));
    setCaption(QStringLiteral("Zusatzkosten"));
    resize(640, 360);
    ta_Zusatz = fensterbau::transaktion(this, "ta_Zusatz");
    IBQry_GetZusatzArtikel = benannt(new mv::db::Query(this), "IBQry_GetZusatzArtikel");
    IBQry_GetZusatzArtikel->setTransaction(ta_Zusatz);
    IBQry_GetZusatzArtikel->setSql(QStringLiteral(
        "select distinct P.ArtikelNr, A.Artikelbez, P.Wert from Preise P left outer join Artikel A on (P.ArtikelNr = "
        "A.ArtikelNr) where P.Typ = 'P' and P.Preisart = 'Zusatz' and ((P.KundenNr =:KundenNr) or (P.KundenNr = '') or "
        "(P.KundenNr is null)) and (((P.GueltigVon <= :Datum1) and (P.GueltigBis is null)) or ((P.GueltigVon <= "
        ":Datum2) and (P.GueltigBis >= :Datum3))) order by P.ArtikelNr"));
    fensterbau::anbinden({ta_Zusatz}, {IBQry_GetZusatzArtikel});
    ds_Zusatz = benannt(new mv::db::DataSource(this), "ds_Zusatz");
    ds_Zusatz->setDataSet(IBQry_GetZusatzArtikel);

    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Zusatzkosten"),
                               QStringLiteral("Artikel auswählen mit Doppelklick.\r\nAbbruch mit Escape"), 40);
    v->addWidget(ip_Kopf);
    wwDBGrid1 = fensterbau::gitter(this, "wwDBGrid1", ds_Zusatz,
                                   {{"ARTIKELNR", QStringLiteral("Artikel-Nr.")},
                                    {"ARTIKELBEZ", QStringLiteral("Bezeichnung")},
                                    {"WERT", QStringLiteral("Preis")}});
    if (auto* c = wwDBGrid1->Columns().ColumnByName(QStringLiteral("WERT")))
        c->SetFormatString(QStringLiteral("0.00"));
    wwDBGrid1->setToolTip(QStringLiteral("Artikel auswählen mit Doppelklick.\r\nAbbruch mit Escape"));
    wwDBGrid1->installEventFilter(this);
    wwDBGrid1->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { Uebernehmen(); };
    v->addWidget(wwDBGrid1, 1);
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    knopfzeile(v, {btn_Abbrechen});
    setCancelButton(btn_Abbrechen);
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });
}

TFZusatzkosten::~TFZusatzkosten() = default;

bool TFZusatzkosten::_Zusatzartikel_Vorhanden(const QString& KundenNr, const QDate& Datum)
{
    if (!_dataGlobal)
        return false;
    const QDateTime tag((Datum.isValid() ? Datum : QDate::currentDate()).startOfDay());
    try {
        IBQry_GetZusatzArtikel->close();
        wwDBGrid1->Clear();
        IBQry_GetZusatzArtikel->paramByName(QStringLiteral("KundenNr")).setAsString(KundenNr.trimmed());
        for (const char* p : {"Datum1", "Datum2", "Datum3"})
            IBQry_GetZusatzArtikel->paramByName(QLatin1String(p)).setAsDateTime(tag);
        if (!ta_Zusatz->active())
            ta_Zusatz->start();
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung_Query(IBQry_GetZusatzArtikel, QStringLiteral("_Zusatzartikel_Vorhanden"),
                                          QStringLiteral("Fehler beim Ermitteln der Zusatzartikel"), &e);
        return false;
    }
    return _dataGlobal->_DatasetOpen(IBQry_GetZusatzArtikel, QStringLiteral("Fehler beim Ermitteln der Zusatzartikel"));
}

void TFZusatzkosten::Uebernehmen()
{
    if (_dataGlobal)
        _dataGlobal->Uebergabe_Text_1 =
            wwDBGrid1->Count() > 0 ? wwDBGrid1->GetAsString(QStringLiteral("ARTIKELNR")).trimmed() : QString();
    schliessen(this, mv::vcl::mrOk);
}

void TFZusatzkosten::Abbrechen()
{
    if (_dataGlobal)
        _dataGlobal->Uebergabe_Text_1.clear();
    schliessen(this, mv::vcl::mrCancel);
}

void TFZusatzkosten::doShow()
{
    if (Links >= 0)
        move(Links, y());
    TFQuorForm_MV::doShow();
}

void TFZusatzkosten::doClose(mv::vcl::CloseAction& action)
{
    IBQry_GetZusatzArtikel->close();
    fensterbau::abschliessen(ta_Zusatz);
    TFQuorForm_MV::doClose(action);
    action = mv::vcl::CloseAction::Free;
}

bool TFZusatzkosten::eventFilter(QObject* o, QEvent* e)
{
    if (o == wwDBGrid1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Uebernehmen();
            return true;
        }
    }
    return TFQuorForm_MV::eventFilter(o, e);
}
