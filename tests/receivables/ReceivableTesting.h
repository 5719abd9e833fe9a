#pragma once
// What the receivable tests share: the end of a test, with any dialog left
// open hidden and the window closed as its close box does (Yes to leaving).

#include "core/MsgBox.h"
#include "receivables/frmRecievable.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>

namespace receivabletest {

// True once no receivable window is left.
inline bool CloseWindowAndDialogs()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog *>(top) && top->isVisible())
            top->hide();
    }
    frmRecievable *open = receivables::ReceivableWindow();
    if (!open)
        return true;
    QPointer<frmRecievable> guard(open);
    testing::MessageRecorder messages;
    messages.answer(core::vbYes);
    open->parentWidget()->close();
    return testing::waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return guard.isNull();
    });
}

} // namespace receivabletest
