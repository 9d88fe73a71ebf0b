#include "program_state.h"

#include "store/engine.h"
#include "ui/shared_values.h"

#include <QDir>

namespace testsupport {

ProgramState::ProgramState() : m_folder(QDir::currentPath())
{
    ui::shared() = ui::SharedValues{};
}

ProgramState::~ProgramState()
{
    store::engine().closeAll();
    ui::shared() = ui::SharedValues{};
    QDir::setCurrent(m_folder);
}

}
