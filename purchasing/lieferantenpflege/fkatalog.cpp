#include "purchasing/lieferantenpflege/fkatalog.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QShowEvent>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

TFKatalogfenster::TFKatalogfenster(QWidget* owner, TKatalog Katalog, const QString& Klasse, const QString& Titel,
                                   const QString& Text, const QString& Spaltentitel)
    : TFQuorForm_MV(owner), m_katalog(Katalog), m_titel(Titel)
{
    setObjectName(Klasse.mid(1));
    setClassName(Klasse);
    setCaption(Titel);
    resize(600, 500);
    dataPflege = new T_dataLieferantenpflege(this);
    m_spalte = Katalog == TKatalog::Kriterien ? QStringLiteral("KRITERIUM") : QStringLiteral("ZERTIFIZIERUNG");
    const QString tabelle = Katalog == TKatalog::Kriterien ? QStringLiteral("LIEFBEWERTKRIT") : QStringLiteral("ZERTIFIZIERUNGEN");
    auto* v = new QVBoxLayout(this);
    v->addWidget(fensterbau::kopf(this, Titel, Text, 50));
    ta_Lokal = fensterbau::transaktion(this, "ta_Lokal");
    qry_Katalog = new mv::db::Query(this);
    qry_Katalog->setObjectName(QStringLiteral("qry_Katalog"));
    qry_Katalog->setTransaction(ta_Lokal);
    qry_Katalog->setSql(QStringLiteral("select NUMMER, %1 from %2 order by %3")
                            .arg(m_spalte, tabelle,
                                 Katalog == TKatalog::Kriterien ? QStringLiteral("NUMMER") : QStringLiteral("ZERTIFIZIERUNG")));
    ds_Katalog = new mv::db::DataSource(this);
    ds_Katalog->setDataSet(qry_Katalog);
    grd_Katalog = fensterbau::gitter(this, Katalog == TKatalog::Kriterien ? "dbGridKriterien" : "grd_Zertifizierungen",
                                     ds_Katalog,
                                     {{"NUMMER", QStringLiteral("Laufende~Nummer")},
                                      {Katalog == TKatalog::Kriterien ? "KRITERIUM" : "ZERTIFIZIERUNG", Spaltentitel}});
    grd_Katalog->SetDataCache(false);
    v->addWidget(grd_Katalog, 1);
    auto* zeile = new QHBoxLayout;
    const auto knopf = [this, zeile](const char* name, const QString& text) {
        return fensterbau::knopfInZeile(this, zeile, name, text);
    };
    btn_Neu = knopf("btn_Neu", QStringLiteral("Neu"));
    btn_Bearbeiten = knopf("btn_Bearbeiten", QStringLiteral("Bearbeiten"));
    btn_Loeschen = knopf("btn_Loeschen", QStringLiteral("Löschen"));
    btn_Aktualisieren = knopf("btn_Aktualisieren", QStringLiteral("Aktualisieren"));
    zeile->addStretch(1);
    btn_Schliessen = knopf("btn_Schliessen", QStringLiteral("Schließen"));
    v->addLayout(zeile);
    connect(btn_Neu, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_NeuClick(); }); });
    connect(btn_Bearbeiten, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_BearbeitenClick(); }); });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_LoeschenClick(); }); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btn_AktualisierenClick(); }); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
}

void TFKatalogfenster::showEvent(QShowEvent* e)
{
    TFQuorForm_MV::showEvent(e);
    if (!qry_Katalog->active())
        laden(-1);
}

int TFKatalogfenster::Aktuelle_Nummer() const
{
    if (!qry_Katalog->active() || qry_Katalog->isEmpty())
        return -1;
    return qry_Katalog->fieldByName(QStringLiteral("NUMMER")).asInteger();
}

void TFKatalogfenster::laden(int Nummer)
{
    fensterbau::anbinden({ta_Lokal}, {qry_Katalog});
    qry_Katalog->close();
    transaktionFestschreiben(ta_Lokal);
    try {
        ta_Lokal->start();
        qry_Katalog->open();
    } catch (const std::exception& ex) {
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung_Query(qry_Katalog, className() + QStringLiteral(".FQuorForm_MVShow()"),
                                              m_katalog == TKatalog::Zertifizierungen
                                                  ? QStringLiteral("Fehler beim Ausführen der Abfrage (Zertifizierungen "
                                                                   "ermitteln).")
                                                  : QStringLiteral("Fehler beim Ausführen der Abfrage."),
                                              &ex);
    }
    if (Nummer > 0)
        grd_Katalog->Locate(QStringLiteral("NUMMER"), Nummer);
    const bool zeilen = qry_Katalog->active() && !qry_Katalog->isEmpty();
    btn_Bearbeiten->setEnabled(zeilen);
    btn_Loeschen->setEnabled(zeilen);
}

void TFKatalogfenster::btn_AktualisierenClick()
{
    laden(Aktuelle_Nummer());
}

void TFKatalogfenster::btn_NeuClick()
{
    QString name;
    if (!mv::vcl::inputQuery(m_titel, QStringLiteral("Bezeichnung:"), name) || name.trimmed().isEmpty())
        return;
    laden(dataPflege->_Eintrag_Anlegen(m_katalog, name));
}

void TFKatalogfenster::btn_BearbeitenClick()
{
    const int nr = Aktuelle_Nummer();
    if (nr <= 0)
        return;
    const int n = dataPflege->_Verwendungen(m_katalog, nr);
    const QString frage = n > 0 ? Frage_Aendern(n) : QString();
    if (!frage.isEmpty() && mv::vcl::messageDlg(frage, mv::vcl::MsgType::Warning, mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    QString name = qry_Katalog->fieldByName(m_spalte).asString();
    if (!mv::vcl::inputQuery(m_titel, QStringLiteral("Bezeichnung:"), name) || name.trimmed().isEmpty())
        return;
    dataPflege->_Eintrag_Aendern(m_katalog, nr, name);
    laden(nr);
}

void TFKatalogfenster::btn_LoeschenClick()
{
    const int nr = Aktuelle_Nummer();
    if (nr <= 0)
        return;
    const QString immer = Frage_Loeschen_Immer();
    if (!immer.isEmpty() && mv::vcl::messageDlg(immer, mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    // a use count that fails keeps the entry
    const int n = dataPflege->_Verwendungen(m_katalog, nr);
    if (n < 0)
        return;
    if (n > 0 && mv::vcl::messageDlg(Frage_Loeschen(n), mv::vcl::MsgType::Warning, mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    dataPflege->_Eintrag_Loeschen(m_katalog, nr);
    laden(-1);
}

// --- the two catalogues ----------------------------------------------------------------------------

TFLiefBewertKrit::TFLiefBewertKrit(QWidget* owner)
    : TFKatalogfenster(owner, TKatalog::Kriterien, QStringLiteral("TFLiefBewertKrit"),
                       QStringLiteral("Kriterien für Lieferantenbewertung"),
                       QStringLiteral("Definieren Sie hier Kriterien, nach denen Lieferanten bewertet werden können. Diese "
                                      "Bewertungskriterien stehen Ihnen in der Lieferantenbewertung zur Auswahl bereit."),
                       QStringLiteral("Bewertungskriterium"))
{
    // the criteria window's own component names
    qry_Katalog->setObjectName(QStringLiteral("ibLiefbewertKrit"));
    const std::pair<QPushButton*, std::pair<const char*, const char*>> knoepfe[] = {
        {btn_Neu, {"AdvGlowBtn_Neu", "Neues Kriterium anlegen"}},
        {btn_Bearbeiten, {"AdvGlowBearb", "Kriterium bearbeiten"}},
        {btn_Loeschen, {"btn_loeschen1", "Kriterium löschen"}},
        {btn_Schliessen, {"btn_close1", "Fenster schließen"}}};
    for (const auto& [knopf, name] : knoepfe) {
        knopf->setObjectName(QLatin1String(name.first));
        knopf->setToolTip(QString::fromUtf8(name.second));
    }
}

QString TFLiefBewertKrit::Frage_Aendern(int n) const
{
    return QString::number(n) + QStringLiteral(" Lieferantenbewertungen verwenden dieses Kriterium.\r\nWenn Sie dieses "
                                               "Kriterium ändern, wird in allen betreffenden\r\nLieferantenbewertungen diese "
                                               "Änderung ebenfalls sichtbar sein.\r\nMöchten Sie das Kriterium dennoch ändern?");
}

QString TFLiefBewertKrit::Frage_Loeschen(int n) const
{
    return QString::number(n) + QStringLiteral(" Lieferantenbewertungen verwenden dieses Kriterium.\r\nWenn Sie dieses "
                                               "Kriterium löschen, werden die betreffenden\r\nLieferantenbewertungen ebenfalls "
                                               "gelöscht.\r\nMöchten Sie das Kriterium dennoch löschen?");
}

QString TFLiefBewertKrit::Frage_Loeschen_Immer() const
{
    return QStringLiteral("Ausgewähltes Kriterium wirklich löschen?");
}

TFZertifizierungen::TFZertifizierungen(QWidget* owner)
    : TFKatalogfenster(owner, TKatalog::Zertifizierungen, QStringLiteral("TFZertifizierungen"),
                       QStringLiteral("Lieferanten-Zertifizierungen"),
                       QStringLiteral("Verwaltung der im System efassten Lieferanten-Zertifizierungen. Sie können neue "
                                      "Zertifizierungen erfassen oder bestehende Zertifizierungen bearbeiten oder löschen."),
                       QStringLiteral("Zertifizierung"))
{
    qry_Katalog->setObjectName(QStringLiteral("qryZertifizierungen"));
    ta_Lokal->setObjectName(QStringLiteral("TransactionView"));
}

QString TFZertifizierungen::Frage_Loeschen(int n) const
{
    return QStringLiteral("In ") + QString::number(n)
           + QStringLiteral(" Lieferanten wird dieses Zertifikat verwendet.\r\nWenn Sie das Zertifikat löschen, werden die "
                            "betreffenden\r\nZertifikate in den Lieferanten auch gelöscht!\r\nWollen Sie das Zertifikat "
                            "dennoch löschen?");
}
