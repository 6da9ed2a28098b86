#pragma once
// TFArtikel_Planung: the planning records of one article with their
// coverage and the article's running stock orders, as a borderless tab
// embedded in a host (the production tab of the article form or the
// forecast grid). A finished cell edit is stored at once.
#include <QPointer>

#include "core/forms/quorform_mv.h"
#include "disposition/forecast/artikelplanung.h"

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace mv::db {
class Transaction;
}

class TFArtikel_Planung : public TFQuorForm_MV {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFArtikel_Planung(QWidget* owner = nullptr);
    ~TFArtikel_Planung() override;

    // the forecast grid or another host form (nullptr: none)
    void setHost(QWidget* Host);
    bool Host_Ist_ForeCast() const;
    Q_INVOKABLE void _Artikel_Laden(const QString& ArtikelNr);
    void _Artikelplanung_anzeigen(const QString& ArtikelNr);
    void _Aktualisieren();
    // moves to the record; false with "Satznummer nicht gefunden."
    bool _Planungssatz_Positionieren(int Nummer);
    void btn_Artikelplanung_NeuClick();
    void btn_LoeschenClick();
    void pmi_AlleLoeschenClick();
    const QList<TPlanungssatz>& Saetze() const { return m_saetze; }
    QString ArtikelNr() const { return m_artikelNr; }

    QLabel* lbl_Titel;
    QTableWidget* grdArtikelPlanung;
    QTableWidget* grd_Lagerauftraege;
    QPushButton* btn_Artikelplanung_Aktualisieren;
    QPushButton* btn_Artikelplanung_Neu;
    QPushButton* btn_Loeschen;
    QMenu* pm_Loeschen;
    QCheckBox* chbx_ForeCast_AutoAktualisierung;
    QMenu* ppm_ArtikelPlanung;

signals:
    // the records changed (the forecast grid refreshes when asked to)
    void Geaendert();

protected:
    void doShow() override;

private:
    void zelleGeaendert(QTableWidgetItem* item);
    void zeigen();

    mv::db::Transaction* ta_Artikelplanung;
    QPointer<QWidget> m_host;
    QString m_artikelNr;
    QList<TPlanungssatz> m_saetze;
    bool m_fuellt = false;
};

// Embeds the planning tab into the host's panel (once per owner, named
// "ARTIKELPLANUNG_" + the owner's name) and loads the article.
TFArtikel_Planung* _Artikel_Planung_Einbetten(QWidget* Host, QWidget* Owner, QWidget* Panel, const QString& ArtikelNr);
