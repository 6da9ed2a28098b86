#pragma once
// TFGesamtarbeitsplan ("Gesamtarbeitsplan erstellen / ändern"): the parts
// tree with its operations beside the overall work plan, generated when
// none is stored, rearranged by drag and drop, completed or cleaned up
// against the tree and saved. The article form opens it with the article
// as its key; the dispositions set AuftragNr,
// AufPos, AufposNummer, TeileID (-1) and Modus (2) before showing. The
// views are built when it is shown.
#include <QTableWidget>
#include <functional>
#include <memory>

#include "core/data/ergebnis.h"
#include "core/forms/quorform_mv.h"

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class TDruckknopf;
class TGesamtArbPlan;

// the plan view: rows are moved by dragging one onto another
class TGesamtArbPlanTabelle : public QTableWidget {
    Q_OBJECT
public:
    using QTableWidget::QTableWidget;
    std::function<void(int Von, int Nach)> Verschoben;

protected:
    void dropEvent(QDropEvent* e) override;
};

class TFGesamtarbeitsplan : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(int AufposNummer READ AufposNummer WRITE setAufposNummer)
    Q_PROPERTY(int AufPos READ AufPos WRITE setAufPos)
    Q_PROPERTY(int AuftragNr READ AuftragNr WRITE setAuftragNr)
    Q_PROPERTY(int TeileID READ TeileID WRITE setTeileID)
    Q_PROPERTY(int Modus READ Modus WRITE setModus)
public:
    Q_INVOKABLE explicit TFGesamtarbeitsplan(QWidget* owner = nullptr);
    ~TFGesamtarbeitsplan() override;

    int AufposNummer() const { return m_aufposNummer; }
    void setAufposNummer(int n) { m_aufposNummer = n; }
    int AufPos() const { return m_aufPos; }
    void setAufPos(int p) { m_aufPos = p; }
    int AuftragNr() const { return m_auftragNr; }
    void setAuftragNr(int n) { m_auftragNr = n; }
    int TeileID() const { return m_teileID; }
    void setTeileID(int t) { m_teileID = t; }
    // 1 the article's plan, 2 the disposition's
    int Modus() const { return m_modus; }
    void setModus(int m) { m_modus = m; }
    QString HauptArtikelNr() const { return m_artikelNr; }
    const TGesamtArbPlan* Plan() const { return m_plan.get(); }

    void btn_AGHinzufuegenClick();
    void pmi_AlleAGHinzufuegenClick();
    void btn_AGEntfernenClick();
    void pmi_AlleAGEntfernenClick();
    // false when saving failed (told)
    bool btn_GesamtArbPlanSpeichernClick();
    // article flavour: saves and prints the plan (print rows of one run)
    void btn_GesamtArbPlanAusgabeClick();
    void btn_RecreateGesamtArbPlanClick();
    void btn_AktualisierenClick();
    void btn_SchliessenClick();
    // the structure view and the plan view of the flavour
    QTreeWidget* Struktur() const;
    TGesamtArbPlanTabelle* Gesamtplan() const;

    QTreeWidget* wowgrd_StueLiStruktur_Artikel;
    QTreeWidget* wowgrd_StueLiStruktur_Dispo;
    TGesamtArbPlanTabelle* wowgrd_GesamtArbPlan_Artikel;
    TGesamtArbPlanTabelle* wowgrd_GesamtArbPlan_Dispo;
    QLabel* lbl_Art_StueckLi;
    QLabel* lbl_Art_GA;
    QLabel* lbl_AnzahlAGNichtEnthalten_StueckLi;
    QLabel* lbl_AnzahlAGNichtEnthalten_GA;
    QPushButton* btn_AGHinzufuegen;
    QPushButton* btn_AGEntfernen;
    QPushButton* btn_GesamtArbPlanSpeichern;
    QPushButton* btn_GesamtArbPlanAusgabe;
    QPushButton* btn_RecreateGesamtArbPlan;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Schliessen;
    QCheckBox* chbx_DragNDrop;
    QMenu* ppm_AGHinzufuegen;
    QMenu* ppm_AGEntfernen;
    QMenu* ppm_GesamtArbPlan;

protected:
    void doShow() override;

private:
    void strukturZeigen();
    void planZeigen();
    void differenzenMarkieren();
    int planZeile() const;
    bool zeigen(const TErgebnisBasis& r, const char* routine);

    int m_aufposNummer = -1;
    int m_aufPos = -1;
    int m_auftragNr = -1;
    int m_teileID = -1;
    int m_modus = 2;
    QString m_artikelNr;
    std::unique_ptr<TGesamtArbPlan> m_plan;
    TDruckknopf* m_druck = nullptr;
    int m_druckId = -1;
};
