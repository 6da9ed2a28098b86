#pragma once
// TFAutomatische_Hinweise: the tab "Automatische Hinweise" of the article,
// customer, supplier and customer-order forms. It keeps the automatic
// notices (AUTOHINWEISE) of one record: a name, a rich text, a document,
// and per document kind whether the notice shows when such a document is
// made for the record (the core's checks show it). The host sets the kind
// of record (Satzart or Schluesselart: 0 article, 1 customer, 2 supplier,
// 3 customer order; customer when unset) and loads a key; the key is a
// bound value.
#include <QPointer>

#include "core/forms/eingebetteteseite.h"
#include "core/forms/artikelreiterseite.h"
#include "core/forms/quorform_mv.h"

class QAction;
class QMenu;
class QPushButton;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFAutomatische_Hinweise : public TFQuorForm_MV, public IEingebetteteSeite, public IArtikelReiterSeite {
    Q_OBJECT
    Q_PROPERTY(int Satzart READ Satzart WRITE SetSatzart)
    Q_PROPERTY(int Schluesselart READ Satzart WRITE SetSatzart)
    Q_PROPERTY(QString Layout MEMBER Layout)
    Q_PROPERTY(QObject* OwnerForm MEMBER OwnerForm)
public:
    explicit TFAutomatische_Hinweise(QWidget* owner = nullptr);
    ~TFAutomatische_Hinweise() override;

    int Satzart() const { return m_art; }
    void SetSatzart(int Art);
    QString Schluessel() const { return m_schluessel; }

    // the notices of the record (customer, supplier, order by the kind set)
    Q_INVOKABLE void _Laden(const QString& Schluessel) override;
    // the article form's call: the notices of the article
    Q_INVOKABLE void _Laden(const QString& ArtikelNr, QObject* Tab, const QVariantMap& Werte) override;
    // stores a pending edit and reloads for the key, the current notice kept
    Q_INVOKABLE void _Aktualisieren(const QString& Schluessel);

    void BtHinzufuegenClick();
    void BtLoeschenClick();
    // the document kind the test shows the current notice for: the last
    // ticked kind of the record's order of kinds; empty when none is ticked
    QString _Test_Dokumentart() const;
    void _Meldung_Testen();
    // the document of the current notice: folder and file name
    void _Dokument_Setzen(const QString& Datei);

    QString Layout;
    QObject* OwnerForm = nullptr;
    mv::comp::TwowDBGrid* grdHinweise;
    mv::db::Query* qryHinweise;
    QPushButton* btnHinzufuegen;
    QPushButton* btnLoeschen;
    QPushButton* btnAktualisieren;
    QPushButton* btnDokument;
    QPushButton* btnTesten;
    QMenu* pmHinweise;
    QAction* mnuHinzufuegen;
    QAction* mnuLoeschen;
    QAction* mnuAktualisieren;
    QAction* mnuDokument;
    QAction* mnuTesten;
    QAction* mnuAnzeigeZuruecksetzen;

protected:
    bool closeQuery() override;

private:
    void spaltenAnzeigen();
    void menueAnlegen();
    bool speichern();

    int m_art = 1;
    QString m_schluessel;
    mv::db::Transaction* ta_View;
    mv::db::DataSource* dsHinweise;
};

// Embeds the tab into the host's panel (once per host: it is found again
// by its name "AUTOHINWEISE_" + the host's name) and loads the record's
// notices; the tab form, or nullptr without host or panel.
TFAutomatische_Hinweise* _AutoHinweise_Einbetten(mv::vcl::Form* Host, QWidget* Panel, const QString& Schluessel,
                                                 int Art, const QString& DesignKategorie, bool DesignAktiv);
