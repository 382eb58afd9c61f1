/*
 * Maps type and operation names to classes and their member functions, so a C++ method can be
 * renamed as long as its string stays.
 */
#include "tutorials/TutorialBehaviours.h"

#include "platform/ComponentType.h"
#include "tutorials/HandTutorialLeson.h"
#include "tutorials/LessonTutorialDirector.h"
#include "tutorials/LessonTutorialImageHelper.h"

namespace qf {

void RegisterTutorialBehaviours() {
    using D = LessonTutorialDirector;
    ComponentTypes::Register<D>("LessonTutorialDirector")
        .Operation("ScanNewAim", &D::ScanNewAim)
        .Operation("DisableAnimationLesson", &D::DisableAnimationLesson)
        .Operation("ShowStarsAnimationLesson", &D::ShowStarsAnimationLesson);
    ComponentTypes::Register<HandTutorialLeson>("HandTutorialLeson")
        .Operation("ReadyForAnimationHand", &HandTutorialLeson::ReadyForAnimationHand);
    using P = LessonTutorialImageHelper;
    ComponentTypes::Register<P>("LessonTutorialImageHelper")
        .Operation("NextTutorialImage", &P::NextTutorialImage)
        .Operation("PreviousTutorialImage", &P::PreviousTutorialImage)
        .Operation("PlanTutorialImage", &P::PlanTutorialImage);
    // `tutorialInstance` is static and outlives a world, so it is cleared when the world is reset;
    // otherwise the next world could start with a reference to the old one's director.
    ComponentTypes::ResetWithWorld([] { LessonTutorialDirector::tutorialInstance.Reset(); });
}

} // namespace qf
