// SetupForm: the window in which the user describes a problem and starts a
// run (GO), or, in file-translation mode, converts input files.
//
// The window holds the form's state as a SetupFormState record: every control
// writes its change into the record, the core's rules (problem type, size
// boxes, tolerance, translation mode, GO) work on the record, and Show puts
// the record back into the controls.
#pragma once

#include <QWidget>
#include <array>

#include "run/SetupFormState.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace opt::desktop {

class GraphWindow;
class InputNumberLabel;

class SetupForm : public QWidget {
    Q_OBJECT
public:
    SetupForm();

    SetupFormState& State() { return state_; }
    // Puts the record into the controls.
    void Show();
    // Shows the Help menu's "&Contents" only when the help file was found.
    void ShowContentsItem(bool visible);
    // The form became the active child window.
    void Activated();

    // The commands behind the buttons and menu items.
    void Go();
    void Cancel();
    void EnterTranslation();
    void SwapInputNames(int from, int to);
    void EstimateSize();
    // File > Graph: the picture of the last run's linear program in two
    // variables in a window of its own; null when there is none to draw.
    GraphWindow* ShowGraph();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SizePair {
        QLineEdit* box;
        QScrollBar* bar;
        std::string SetupFormState::*text;
        ScrollBarState SetupFormState::*state;
    };

    QGroupBox* BuildProblemType();
    QGroupBox* BuildInputFiles();
    QGroupBox* BuildOutput();
    QGroupBox* BuildConstraints();
    QGroupBox* BuildTolerance();
    QGroupBox* BuildObjective();
    QGroupBox* BuildVariables();
    void BuildMenus();
    QLineEdit* NumberBox(const QString& name, int maxLength, bool allowPoint);
    QScrollBar* Bar(const QString& name);
    void ConnectSizePair(const SizePair& pair);
    void SizeBoxChanged(const SizePair& pair);
    void SizeBarChanged(const SizePair& pair, int value);
    void ToleranceFinished();
    void KindChosen(ProblemKind kind);
    void BrowseInput();
    void BrowseOutput();

    SetupFormState state_;
    bool showing_ = false;
    std::string captionShown_;

    std::array<QGroupBox*, 7> frames_{};
    QRadioButton* option1_;  // Ma&ximize
    QRadioButton* option2_;  // &Minimize
    QRadioButton* option3_;  // Standar&d OPT
    QRadioButton* option4_;  // &Assignment
    QRadioButton* option5_;  // T&ransport problem
    std::array<InputNumberLabel*, 4> inputLabels_{};
    std::array<QLineEdit*, 4> inputBoxes_{};
    QCheckBox* check1_;
    QCheckBox* check2_;
    QCheckBox* check3_;
    QCheckBox* rangesCheck_;
    QLineEdit* outputBox_;
    QLabel* label1_;
    QLabel* label2_;
    QLabel* label3_;
    std::array<SizePair, 4> sizes_{};  // less, equal, greater, vars
    QLineEdit* toleranceBox_;
    QScrollBar* toleranceBar_;
    QPushButton* goButton_;
    QPushButton* cancelButton_;
    QProgressBar* progress_;
    QMenuBar* menus_;
    QAction* translationItem_;
    QAction* contentsItem_;
    QAction* estimateItem_;
    QAction* writtenRulesItem_;
    QAction* graphItem_;
};

}  // namespace opt::desktop
