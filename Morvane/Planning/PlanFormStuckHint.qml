import QtQuick
import Morvane.Brand
import Morvane.Planning

// The plan form's hint for a day without ideas, above the suggestions.
MVNotice {
    required property PlanFormState formState

    visible: formState.showsStuckHint
    title: formState.stuckHintTitle
    message: formState.stuckHintMessage
    tone: MVNotice.Info
}
