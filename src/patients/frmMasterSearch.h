#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RecordsetModel;

namespace Ui {
class frmMasterSearch;
}

// The master patient search of registration: before a new patient record is made the clerk looks
// for the patient by name and sex, by hospital number, or by birth date and age; a pick hands the
// text of column ReturnColumn of the hit (the hospital number) back in HospNumber. Reads only.
class frmMasterSearch : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString LastName MEMBER m_lastName)
    Q_PROPERTY(QString FirstName MEMBER m_firstName)
    Q_PROPERTY(QString MiddleName MEMBER m_middleName)
    Q_PROPERTY(QString Sex MEMBER m_sex)
    Q_PROPERTY(QString BirthDate MEMBER m_birthDate)
    Q_PROPERTY(int ReturnColumn MEMBER m_returnColumn)
    Q_PROPERTY(QString HospNumber MEMBER m_hospNumber)
    Q_PROPERTY(QString SearchText READ SearchText WRITE setSearchText)

public:
    explicit frmMasterSearch(QWidget* parent = nullptr);
    ~frmMasterSearch() override;

    void Form_Load() override;
    void Form_FirstActivate() override;

    QString SearchText() const;
    void setSearchText(const QString& text);

private:
    void cmdSearch_Click();
    void cmdNewSearch_Click();
    void tabSearch_Click(int tab);
    void optAge_Click(int index);
    void sexClicked(const QString& sex);
    void criterionChanged();
    void pick();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString m_lastName, m_firstName, m_middleName, m_sex, m_birthDate, m_hospNumber;
    int m_returnColumn = 0;
    bool m_numberMode = false;  // the search mode: "Number" on the hospital-number tab

    std::unique_ptr<Ui::frmMasterSearch> m_ui;
    // The form's control arrays, by index.
    QList<QFrame*> m_frames;
    QList<QLineEdit*> m_names;
    QList<QRadioButton*> m_sexButtons;
    QList<QRadioButton*> m_ageButtons;
    QList<QLineEdit*> m_ages;
    QList<QPushButton*> m_commands;
    RecordsetModel* m_rows = nullptr;
};
