/*
 * Builds the setup window and keeps its controls in step with state_. The constructor creates the
 * frames and menus first and then calls Show, which reads nearly all of them. Handlers either
 * store a plain value in the record or pass it to a core rule and call Show, as the rule may have
 * changed other fields. Show raises showing_ while it writes, and the handlers that would store a
 * control's value test that flag, so a refresh is never taken for input. The problem type is the
 * exception to the record: it is read from the application's store.
 */
#include "run/SetupForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/AppCommands.h"
#include "app/AppContext.h"
#include "app/MdiFrame.h"
#include "results/GraphWindow.h"
#include "results/PdfPrinting.h"
#include "run/BrowseDialogs.h"
#include "run/Go.h"
#include "run/InputNumberLabel.h"
#include "run/NumberKeyFilter.h"
#include "run/SizeEstimate.h"

namespace opt::desktop {

namespace {
// The window's size: 8340 by 5505 twips.
constexpr int FormWidth = Twips(8340);
constexpr int FormHeight = Twips(5505);
// Size boxes take at most five characters, the tolerance box eight.
constexpr int SizeBoxLength = 5;
constexpr int ToleranceBoxLength = 8;
constexpr int LargeStep = 50;

// A box is rewritten only when its text differs, so that typing keeps its caret.
void ShowText(QLineEdit* box, const std::string& text) {
    const QString wanted = ToQt(text);
    if (box->text() != wanted) box->setText(wanted);
}

// The record's Min may be larger than its Max, while QScrollBar wants the lower bound first: Min
// 10 and Max 3 give the range 3 to 10. The range goes in before the value, because setValue clamps
// to the range in force at that moment.
void SetBar(QScrollBar* bar, const ScrollBarState& state) {
    bar->setRange(std::min(state.Min, state.Max), std::max(state.Min, state.Max));
    bar->setValue(state.Value);
}
}  // namespace

// The order of the steps matters. The frames come first because the grid and the loop over hidden
// controls use their widgets, then the menus because Show sets their items, and the fixed size
// last because the captions that Show fills in change the layout's size hint.
SetupForm::SetupForm() {
    setObjectName("SetupForm");
    setWindowTitle(ToQt(state_.Caption));
    // Remembers the title already set, so that Show touches the window title only after the
    // record's caption has changed.
    captionShown_ = state_.Caption;
    setWindowIcon(AppIcon());
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    // Only the end of the program closes the setup window.
    setProperty(MdiFrame::ClosesWithFrame, true);

    goButton_ = new QPushButton("GO", this);
    goButton_->setObjectName("butOK");
    goButton_->setDefault(true);
    cancelButton_ = new QPushButton("Cancel", this);
    cancelButton_->setObjectName("butCancel");
    cancelButton_->hide();
    progress_ = new QProgressBar(this);
    progress_->setObjectName("ProgressBar1");
    progress_->setRange(0, 100);
    progress_->hide();
    auto* picture = new QLabel(this);
    picture->setObjectName("Image1");
    picture->setPixmap(AppLogo(64));
    picture->hide();

    // A frame's index is one less than the number state_.Frame takes, so frames_[6] belongs to
    // Frame(7); Show relies on this. The frames are created row by row as they are laid out, and
    // Qt's default tab order follows the order of creation.
    frames_[6] = BuildProblemType();
    frames_[0] = BuildInputFiles();
    frames_[1] = BuildOutput();
    frames_[2] = BuildConstraints();
    frames_[5] = BuildTolerance();
    frames_[4] = BuildObjective();
    frames_[3] = BuildVariables();

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(4);
    layout->addWidget(frames_[6], 0, 0, 1, 3);
    layout->addWidget(frames_[0], 1, 0);
    layout->addWidget(frames_[1], 1, 1);
    layout->addWidget(frames_[2], 1, 2);
    layout->addWidget(frames_[5], 2, 0);
    layout->addWidget(frames_[4], 2, 1);
    layout->addWidget(frames_[3], 2, 2);
    // The bottom row: the progress bar under the left column, GO in the
    // middle, Cancel on the right.
    layout->addWidget(progress_, 3, 0);
    layout->addWidget(goButton_, 3, 1, Qt::AlignHCenter);
    layout->addWidget(cancelButton_, 3, 2, Qt::AlignHCenter);
    // Equal stretch shares spare width evenly among the three columns; spare height goes to row 1,
    // the row with the file names.
    for (int column = 0; column < 3; ++column) layout->setColumnStretch(column, 1);
    layout->setRowStretch(1, 1);
    // Hidden controls keep their places: the layout does not move when the
    // problem type or the mode changes.
    for (QWidget* widget : std::initializer_list<QWidget*>{frames_[2], check3_, cancelButton_, progress_, label2_,
                                                           sizes_[1].box, sizes_[1].bar, label3_, sizes_[2].box,
                                                           sizes_[2].bar}) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }

    // The same button starts a run and is pressed again during one, so its slot Go looks at
    // state_.Running to tell the two apart.
    connect(goButton_, &QPushButton::clicked, this, &SetupForm::Go);
    connect(cancelButton_, &QPushButton::clicked, this, &SetupForm::Cancel);
    // Enter presses GO, Escape presses Cancel (while it is shown).
    for (QKeySequence keys : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        // The default-button property answers Enter only inside a QDialog, and this form is a
        // plain QWidget, hence the shortcuts. Return and the keypad's Enter are different key
        // codes and need one each. The context limits them to the time when the focus is within
        // this form, so Enter in another child window does not press GO.
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, goButton_, &QPushButton::click);
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        // click() does nothing on a disabled button but does work on a hidden one. Without the
        // visibility test Escape would run Cancel while the button is not shown.
        if (cancelButton_->isVisible() && cancelButton_->isEnabled()) cancelButton_->click();
    });

    BuildMenus();
    AddHelpKey(this, "setup");
    // Gives code that holds just the record a way to have the form redrawn. It must be set after
    // the menus are built, as Show uses their items.
    state_.Refresh = [this] { Show(); };
    Show();
    // FormWidth and FormHeight are lower bounds, taken separately: with bounds of 500 by 350, a
    // hint of 600 by 300 would give 600 by 350. A larger font thus enlarges the window instead of
    // cutting off its texts.
    setFixedSize(layout->sizeHint().expandedTo(QSize(FormWidth, FormHeight)));
}

QGroupBox* SetupForm::BuildProblemType() {
    auto* frame = new QGroupBox("Problem Type", this);
    frame->setObjectName("Frame7");
    option3_ = new QRadioButton("Standar&d OPT", frame);
    option3_->setObjectName("Option3");
    option4_ = new QRadioButton("&Assignment", frame);
    option4_->setObjectName("Option4");
    option5_ = new QRadioButton("T&ransport problem", frame);
    option5_->setObjectName("Option5");
    auto* group = new QButtonGroup(frame);
    auto* layout = new QHBoxLayout(frame);
    // The order of this table is the order of the buttons from left to right, and it ties each
    // button to the kind passed to KindChosen.
    const std::pair<QRadioButton*, ProblemKind> options[] = {
        {option3_, Kind::LinearProgram}, {option4_, Kind::Assignment}, {option5_, Kind::Transportation}};
    for (const auto& [option, kind] : options) {
        group->addButton(option);
        layout->addWidget(option, 1);
        // A choice toggles two buttons, the old one off and the new one on; reacting to "on" alone
        // runs KindChosen once. The kind is captured with an initializer because it is a
        // structured binding, which plain capture does not accept before C++20.
        connect(option, &QRadioButton::toggled, this, [this, kind = kind](bool on) {
            if (on && !showing_) KindChosen(kind);
        });
    }
    return frame;
}

QGroupBox* SetupForm::BuildInputFiles() {
    auto* frame = new QGroupBox("Input Filenames", this);
    frame->setObjectName("Frame1");
    auto* layout = new QGridLayout(frame);
    // Label, box and state_.txtInput entry share the index k, from 0 to 3. SwapInputNames and Show
    // depend on that match.
    for (int k = 0; k < 4; ++k) {
        auto* label = new InputNumberLabel(k, frame);
        auto* box = new QLineEdit(frame);
        box->setObjectName(QString("txtInput(%1)").arg(k));
        label->setBuddy(box);
        inputLabels_[static_cast<std::size_t>(k)] = label;
        inputBoxes_[static_cast<std::size_t>(k)] = box;
        layout->addWidget(label, k, 0);
        layout->addWidget(box, k, 1);
        // textChanged also fires when the program sets the text, so the test of showing_ is what
        // keeps Show from writing into the record it is reading.
        connect(box, &QLineEdit::textChanged, this, [this, k](const QString& text) {
            if (!showing_) state_.txtInput[static_cast<std::size_t>(k)] = FromQt(text);
        });
        // All four labels share one slot, since the signal itself carries the numbers of both
        // labels, the dragged one and its target.
        connect(label, &InputNumberLabel::Dropped, this, &SetupForm::SwapInputNames);
    }
    auto* browse = new QPushButton("Browse...", frame);
    browse->setObjectName("butInput");
    layout->addWidget(browse, 4, 1, Qt::AlignRight);
    connect(browse, &QPushButton::clicked, this, &SetupForm::BrowseInput);
    return frame;
}

QGroupBox* SetupForm::BuildOutput() {
    auto* frame = new QGroupBox("Output to", this);
    frame->setObjectName("Frame2");
    check3_ = new QCheckBox("&Screen", frame);
    check3_->setObjectName("Check3");
    check1_ = new QCheckBox("O&utput to text file", frame);
    check1_->setObjectName("Check1");
    check2_ = new QCheckBox("Output to &print file", frame);
    check2_->setObjectName("Check2");
    rangesCheck_ = new QCheckBox("Sensiti&vity ranges", frame);
    rangesCheck_->setObjectName("CheckRanges");
    auto* label = new QLabel("F&ilename", frame);
    label->setObjectName("Label4");
    outputBox_ = new QLineEdit(frame);
    outputBox_->setObjectName("txtOutput");
    label->setBuddy(outputBox_);
    auto* browse = new QPushButton("Browse...", frame);
    browse->setObjectName("butOutput");
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(check3_);
    layout->addWidget(check1_);
    layout->addWidget(check2_);
    layout->addWidget(rangesCheck_);
    layout->addWidget(label);
    layout->addWidget(outputBox_);
    layout->addWidget(browse, 0, Qt::AlignRight);
    // This handler and the ones below store one field and do not call Show, because no rule runs
    // that could have changed another control.
    connect(check1_, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_) state_.Check1 = on;
    });
    connect(check2_, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_) state_.Check2 = on;
    });
    connect(check3_, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_) state_.Check3 = on;
    });
    connect(rangesCheck_, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_) state_.CheckRanges = on;
    });
    connect(outputBox_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!showing_) state_.txtOutput = FromQt(text);
    });
    connect(browse, &QPushButton::clicked, this, &SetupForm::BrowseOutput);
    return frame;
}

// Makes a right-aligned box that beeps at unwanted characters as they are typed. Pasted text does
// not come as key presses of its characters, so the settling rules must still cope with other text
// than digits.
QLineEdit* SetupForm::NumberBox(const QString& name, int maxLength, bool allowPoint) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    box->setAlignment(Qt::AlignRight);
    // The box is the filter's parent and deletes it; the form need not keep a pointer.
    box->installEventFilter(new NumberKeyFilter(allowPoint, box));
    // Leaves room for one digit more than can be entered, plus 12 pixels for the border: a box of
    // five characters is as wide as six zeros and 12 pixels.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(maxLength + 1, '0')) + 12);
    return box;
}

// An arrow moves the value by 1 and a click beside the slider by LargeStep, so 120 becomes 170
// unless the maximum is lower. BuildTolerance replaces the page step, as its bar counts exponents.
QScrollBar* SetupForm::Bar(const QString& name) {
    auto* bar = new QScrollBar(Qt::Horizontal, this);
    bar->setObjectName(name);
    bar->setSingleStep(1);
    bar->setPageStep(LargeStep);
    bar->setMinimumWidth(90);
    return bar;
}

QGroupBox* SetupForm::BuildConstraints() {
    auto* frame = new QGroupBox("Number of Constraints", this);
    frame->setObjectName("Frame3");
    auto* layout = new QGridLayout(frame);
    label1_ = new QLabel("&Less than:", frame);
    label1_->setObjectName("Label1");
    label2_ = new QLabel("&Equal to:", frame);
    label2_->setObjectName("Label2");
    label3_ = new QLabel("&Greater than:", frame);
    label3_->setObjectName("Label3");
    // Each row names its record fields by pointers to members. That lets one pair of handlers,
    // SizeBoxChanged and SizeBarChanged, serve all the sizes without knowing which one they work
    // on.
    const std::tuple<QLabel*, const char*, const char*, std::string SetupFormState::*, ScrollBarState SetupFormState::*>
        rows[] = {{label1_, "txtLess", "hsbLess", &SetupFormState::txtLess, &SetupFormState::hsbLess},
                  {label2_, "txtEqual", "hsbEqual", &SetupFormState::txtEqual, &SetupFormState::hsbEqual},
                  {label3_, "txtGreater", "hsbGreater", &SetupFormState::txtGreater, &SetupFormState::hsbGreater}};
    int row = 0;
    for (const auto& [label, boxName, barName, text, state] : rows) {
        QLineEdit* box = NumberBox(boxName, SizeBoxLength, false);
        QScrollBar* bar = Bar(barName);
        box->setParent(frame);
        bar->setParent(frame);
        label->setBuddy(box);
        layout->addWidget(label, row, 0);
        layout->addWidget(box, row, 1);
        layout->addWidget(bar, row, 2);
        // The position in sizes_ has a meaning elsewhere: Show hides entries 1 and 2 together, and
        // eventFilter watches the box of entry 2. A new or moved row needs those places changed as
        // well.
        sizes_[static_cast<std::size_t>(row)] = SizePair{box, bar, text, state};
        // The handlers copy the pair, so it must be completely filled in before it is connected.
        ConnectSizePair(sizes_[static_cast<std::size_t>(row)]);
        ++row;
    }
    layout->setColumnStretch(2, 1);
    // Leaving txtGreater clamps it once more.
    sizes_[2].box->installEventFilter(this);
    return frame;
}

QGroupBox* SetupForm::BuildVariables() {
    auto* frame = new QGroupBox("&Number of Variables", this);
    frame->setObjectName("Frame4");
    QLineEdit* box = NumberBox("txtVars", SizeBoxLength, false);
    QScrollBar* bar = Bar("hsbVars");
    box->setParent(frame);
    bar->setParent(frame);
    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(box);
    layout->addWidget(bar, 1);
    // Slot 3 follows the three constraint rows and goes through the same handlers. The frame's
    // title is only a first value; Show replaces it with state_.Frame4Caption.
    sizes_[3] = SizePair{box, bar, &SetupFormState::txtVars, &SetupFormState::hsbVars};
    ConnectSizePair(sizes_[3]);
    return frame;
}

QGroupBox* SetupForm::BuildTolerance() {
    auto* frame = new QGroupBox("Error &Tolerance", this);
    frame->setObjectName("Frame6");
    toleranceBox_ = NumberBox("txtTolerance", ToleranceBoxLength, true);
    toleranceBar_ = Bar("hsbTolerance");
    toleranceBox_->setParent(frame);
    toleranceBar_->setParent(frame);
    // The bar runs reversed: the smallest tolerance (exponent 6) at the left
    // end. It holds the exponent negated, so that its arrows move as drawn.
    toleranceBar_->setPageStep(1);
    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(toleranceBox_);
    layout->addWidget(toleranceBar_, 1);
    // A typed tolerance settles (clamped, snapped to the bar's decade) when
    // the box is left or GO is pressed, not at every key: settling half a
    // number such as "0.0" would snap it to 10^-6 before it is complete.
    connect(toleranceBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!showing_) state_.txtTolerance = FromQt(text);
    });
    connect(toleranceBox_, &QLineEdit::editingFinished, this, &SetupForm::ToleranceFinished);
    connect(toleranceBar_, &QScrollBar::valueChanged, this, [this](int value) {
        if (showing_) return;
        // Undoes the negation made in Show: a bar standing at -3 means exponent 3, and the record
        // is always given the positive form.
        SetToleranceBar(state_, -value);
        Show();
    });
    return frame;
}

QGroupBox* SetupForm::BuildObjective() {
    auto* frame = new QGroupBox("Objective function", this);
    frame->setObjectName("Frame5");
    option2_ = new QRadioButton("&Minimize ", frame);
    option2_->setObjectName("Option2");
    option1_ = new QRadioButton("Ma&ximize ", frame);
    option1_->setObjectName("Option1");
    auto* group = new QButtonGroup(frame);
    group->addButton(option2_);
    group->addButton(option1_);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(option2_);
    layout->addWidget(option1_);
    // One handler is enough for both buttons. They exclude each other, so choosing Minimize
    // switches Maximize off, and this signal then stores false.
    connect(option1_, &QRadioButton::toggled, this, [this](bool on) {
        if (!showing_) state_.Maximize = on;
    });
    return frame;
}

// Builds the form's menu bar but keeps it hidden inside the form; its object name, ChildMenusName,
// is how it can be looked up. Turning the native menu bar off keeps Qt from handing it to the
// platform's own menu bar.
void SetupForm::BuildMenus() {
    menus_ = new QMenuBar(this);
    menus_->setObjectName(ChildMenusName);
    menus_->setNativeMenuBar(false);
    menus_->hide();

    QMenu* file = menus_->addMenu("&File");
    connect(AddMenuItem(file, "&New Spreadsheet", QKeySequence(Qt::CTRL | Qt::Key_N)), &QAction::triggered,
            &OpenNewSpreadsheet);
    translationItem_ = AddMenuItem(file, "File &Translation", QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(translationItem_, &QAction::triggered, this, &SetupForm::EnterTranslation);
    // The picture of the last run's linear program in two variables, also
    // when it ended without a solution and so without a results window.
    graphItem_ = AddMenuItem(file, "&Graph");
    // Starts hidden; Show brings it out once the store holds a Plane and no run is under way.
    graphItem_->setVisible(false);
    connect(graphItem_, &QAction::triggered, this, &SetupForm::ShowGraph);
    connect(AddMenuItem(file, "E&xit", ExitKeys()), &QAction::triggered, &ExitApplication);

    QMenu* options = menus_->addMenu("&Options");
    writtenRulesItem_ = AddMenuItem(options, "&Follow the written pivoting rules");
    writtenRulesItem_->setCheckable(true);
    connect(writtenRulesItem_, &QAction::toggled, this, [this](bool on) {
        if (!showing_) state_.WrittenPivotingRules = on;
    });

    // On this form the Window menu's commands arrange nothing: the setup
    // window stays where it is. The menu still lists the open windows.
    QMenu* window = menus_->addMenu("&Window");
    AddMenuItem(window, "&Cascade", QKeySequence(Qt::SHIFT | Qt::Key_F5));
    AddMenuItem(window, "&Tile", QKeySequence(Qt::SHIFT | Qt::Key_F4));
    AddMenuItem(window, "&Arrange Icons");

    QMenu* help = menus_->addMenu("&Help");
    connect(AddMenuItem(help, "&Help on Help"), &QAction::triggered, &ShowHelpOnHelp);
    contentsItem_ = AddMenuItem(help, "&Contents", QKeySequence(Qt::CTRL | Qt::Key_F1));
    // The lambda drops the checked flag that triggered carries, so ShowHelpContents is called
    // without an argument.
    connect(contentsItem_, &QAction::triggered, [] { ShowHelpContents(); });
    help->addSeparator();
    estimateItem_ = AddMenuItem(help, "&Estimate Problem Size");
    connect(estimateItem_, &QAction::triggered, this, &SetupForm::EstimateSize);
    help->addSeparator();
    connect(AddMenuItem(help, "&About..."), &QAction::triggered, &ShowAboutBox);
}

// The handlers capture the pair by value, because the reference parameter may not outlive this
// call. The copies hold pointers to the widgets and to members of the record, so they keep working
// on the live state_, but a later change to an entry of sizes_ would not reach them.
void SetupForm::ConnectSizePair(const SizePair& pair) {
    connect(pair.box, &QLineEdit::textChanged, this, [this, pair] { SizeBoxChanged(pair); });
    connect(pair.bar, &QScrollBar::valueChanged, this, [this, pair](int value) { SizeBarChanged(pair, value); });
}

// Runs at every change of the text, and for the last constraint box also when it loses the focus.
// The text is a reference into the record, so SettleSizeBox corrects it in place together with the
// bar's state, and Show then brings both controls into line.
void SetupForm::SizeBoxChanged(const SizePair& pair) {
    if (showing_) return;
    std::string& text = state_.*pair.text;
    text = FromQt(pair.box->text());
    SettleSizeBox(text, state_.*pair.state);
    Show();
}

// The way back from bar to box: SetSizeBar receives the text and the bar state together, so one
// call can keep the two consistent before Show displays them.
void SetupForm::SizeBarChanged(const SizePair& pair, int value) {
    if (showing_) return;
    SetSizeBar(state_.*pair.text, state_.*pair.state, value);
    Show();
}

void SetupForm::ToleranceFinished() {
    // Show can take the focus away from this box when a run disables its frame, and losing the
    // focus ends the editing. The test stops a second Show from starting inside the first.
    if (showing_) return;
    state_.txtTolerance = FromQt(toleranceBox_->text());
    SettleToleranceBox(state_);
    Show();
}

// The kind goes into the store as well as the record, and Show reads it back from there. The
// buttons therefore display what SelectProblemKind settled on, not simply what was clicked.
void SetupForm::KindChosen(ProblemKind kind) {
    SelectProblemKind(AppStore(), state_, kind);
    Show();
}

// Only looks on: the event is passed to the base class afterwards, so the box still handles its
// own loss of focus.
bool SetupForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sizes_[2].box && event->type() == QEvent::FocusOut) SizeBoxChanged(sizes_[2]);
    return QWidget::eventFilter(watched, event);
}

// May be called at any time outside itself, and repeatedly, as it only copies. It must not be
// nested: showing_ is a plain flag, and an inner call would clear it while the outer one is still
// writing, after which its changes would count as user input.
void SetupForm::Show() {
    showing_ = true;
    // The stored kind can be negative and then shows the same button as its positive value: -2 is
    // displayed as 2. The File Translation item further down looks at the sign and needs a kind
    // above zero.
    const ProblemKind kind = static_cast<ProblemKind>(std::abs(AppStore().Run.Kind));
    option3_->setChecked(kind == Kind::LinearProgram);
    option4_->setChecked(kind == Kind::Assignment);
    option5_->setChecked(kind == Kind::Transportation);
    // Both buttons are set, since Qt ignores a request to uncheck the checked button of an
    // exclusive group. When Maximize is false, the first call leaves option1_ checked and the
    // second one, by checking option2_, switches it off.
    option1_->setChecked(state_.Maximize);
    option2_->setChecked(!state_.Maximize);

    for (const SizePair& pair : sizes_) {
        SetBar(pair.bar, state_.*pair.state);
        ShowText(pair.box, state_.*pair.text);
    }
    const ScrollBarState& tolerance = state_.hsbTolerance;
    // Negating a range swaps its ends, so the larger exponent becomes the lower bound: Min 1 and
    // Max 6 give -6 to -1, and the value 3 stands at -3. The same range results if Min and Max are
    // exchanged.
    toleranceBar_->setRange(-std::max(tolerance.Min, tolerance.Max), -std::min(tolerance.Min, tolerance.Max));
    toleranceBar_->setValue(-tolerance.Value);
    ShowText(toleranceBox_, state_.txtTolerance);
    for (std::size_t i = 0; i < inputBoxes_.size(); ++i) ShowText(inputBoxes_[i], state_.txtInput[i]);
    ShowText(outputBox_, state_.txtOutput);

    check1_->setChecked(state_.Check1);
    check2_->setChecked(state_.Check2);
    check3_->setChecked(state_.Check3);
    check1_->setText(ToQt(state_.Check1Caption));
    check2_->setText(ToQt(state_.Check2Caption));
    check3_->setVisible(state_.Check3Visible);
    rangesCheck_->setChecked(state_.CheckRanges);
    writtenRulesItem_->setChecked(state_.WrittenPivotingRules);
    // The ranges box has no visibility field of its own and follows the Screen box.
    rangesCheck_->setVisible(state_.Check3Visible);

    // A run disables the frames. The focus must not leave the form with them
    // (it would pass to another window): it goes to GO, now Abort, so that
    // Enter still presses it.
    if (QWidget* focus = window()->focusWidget(); state_.Running && focus && focus != goButton_)
        for (int k = 1; k <= 7; ++k)
            if (!state_.Frame(k) && frames_[static_cast<std::size_t>(k - 1)]->isAncestorOf(focus)) goButton_->setFocus();
    // Comes after the focus has been moved, because disabling a widget that has the focus makes Qt
    // take the focus away from it.
    for (int k = 1; k <= 7; ++k) frames_[static_cast<std::size_t>(k - 1)]->setEnabled(state_.Frame(k));
    // LessVisible hides the whole constraints frame, while EqualGreaterVisible below removes just
    // its second and third rows and leaves the first.
    frames_[2]->setVisible(state_.LessVisible);
    for (QWidget* widget : {static_cast<QWidget*>(label2_), static_cast<QWidget*>(sizes_[1].box),
                            static_cast<QWidget*>(sizes_[1].bar), static_cast<QWidget*>(label3_),
                            static_cast<QWidget*>(sizes_[2].box), static_cast<QWidget*>(sizes_[2].bar)})
        widget->setVisible(state_.EqualGreaterVisible);
    label1_->setText(ToQt(state_.Label1Caption));
    frames_[3]->setTitle(ToQt(state_.Frame4Caption));

    // The button changes its text but is not disabled here, because it must stay usable during a
    // run.
    goButton_->setText(ToQt(state_.GoCaption));
    cancelButton_->setVisible(state_.CancelVisible);
    // While a run is under way nothing outside the disabled frames may start
    // other work on the store.
    cancelButton_->setEnabled(!state_.Running);
    translationItem_->setEnabled(!state_.Running && AppStore().Run.Kind > 0);
    estimateItem_->setEnabled(!state_.Running);
    // ShowGraph tests the same two conditions again, so a call that does not come through the menu
    // is covered too.
    graphItem_->setVisible(!state_.Running && AppStore().Plane.has_value());
    if (state_.Caption != captionShown_) {
        captionShown_ = state_.Caption;
        setWindowTitle(ToQt(state_.Caption));
    }
    // Cleared last, when no control above can send a signal any more.
    showing_ = false;
}

void SetupForm::ShowContentsItem(bool visible) { contentsItem_->setVisible(visible); }

void SetupForm::Activated() {
    Store& store = AppStore();
    store.ActiveWindow = "SetupForm";
    store.MessageTitle = RunMessageTitle;
    // The parent is a QMdiSubWindow only while the form sits in an MDI area; otherwise the cast
    // gives null and nothing is restored. The form has a fixed size, so a minimized or maximized
    // state is undone whenever it becomes active.
    if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget());
        window && (window->isMinimized() || window->isMaximized()))
        window->showNormal();
}

void SetupForm::Go() {
    // A press that arrives while a message box is being raised (a second
    // quick Enter) does not raise another.
    if (QApplication::activeModalWidget()) return;
    // Enter reaches GO through a shortcut, without the focus leaving the tolerance box, so
    // editingFinished may not have come yet. During a run this part is skipped, and the record
    // goes to PressGo without being settled again.
    if (!state_.Running) {
        // The tolerance box settles as when it is left.
        state_.txtTolerance = FromQt(toleranceBox_->text());
        SettleToleranceBox(state_);
        Show();
    }
    // The Show before this call displays the settled tolerance while PressGo works; the one after
    // it displays what PressGo changed in the record.
    PressGo(AppStore(), AppUi(), state_);
    Show();
}

// Returns null during a run or when the store has no Plane; otherwise opens a window titled with
// the run's input names.
GraphWindow* SetupForm::ShowGraph() {
    const Store& store = AppStore();
    if (state_.Running || !store.Plane) return nullptr;
    std::string inputs;
    // LastInput is an index, not a count: with 1, entries 0 and 1 are joined as "a, b".
    for (int f = 0; f <= store.Run.LastInput; ++f)
        inputs += (f == 0 ? "" : ", ") + store.Run.InputFiles[static_cast<std::size_t>(f)];
    // Worked out now and captured by value, so a later run with another output path does not
    // change the file proposed by this window.
    const std::string pdfPath = DefaultPdfPath(store.Run.OutputPath);
    return OpenGraphWindow(*store.Plane, ToQt("Graph: " + inputs), [pdfPath] { return pdfPath; }, this);
}

// Tests Running itself although Show disables the button, because it is public and can be called
// directly. EnterTranslation and EstimateSize do the same.
void SetupForm::Cancel() {
    if (state_.Running) return;
    LeaveTranslationMode(AppStore(), state_);
    Show();
}

void SetupForm::EnterTranslation() {
    if (state_.Running) return;
    EnterTranslationMode(AppStore(), state_);
    Show();
}

// Numbers outside 0 to 3 are ignored, and equal numbers change nothing. Swapping 0 and 2 turns the
// names a, b, c, d into c, b, a, d; the record is changed first and Show carries it to the boxes.
void SetupForm::SwapInputNames(int from, int to) {
    if (from < 0 || from > 3 || to < 0 || to > 3) return;
    std::swap(state_.txtInput[static_cast<std::size_t>(from)], state_.txtInput[static_cast<std::size_t>(to)]);
    Show();
    // Puts the caret at the end without selecting, so that a long path shows its last part, the
    // file name.
    inputBoxes_[static_cast<std::size_t>(from)]->end(false);
    inputBoxes_[static_cast<std::size_t>(to)]->end(false);
}

void SetupForm::EstimateSize() {
    if (state_.Running) return;
    EstimateProblemSize(AppStore(), AppUi());
}

void SetupForm::BrowseInput() { BrowseForInputFiles(this, state_); }

void SetupForm::BrowseOutput() { BrowseForOutputFile(this, state_); }

void SetupForm::closeEvent(QCloseEvent* event) {
    // The setup window lives as long as the frame: only the end of the
    // program closes it.
    event->ignore();
}

}  // namespace opt::desktop
