// FrmAssLogic's tutorial: sixteen paragraphs about the assistant, one a tick of the Demo timer,
// spoken by the face's own voice or the controller's, then the closing line and the window closes.
#include "charwin/logic/Tutorial.h"
#include "base/ErrorTrap.h"
#include "base/Text.h"
#include "charwin/logic/FrmAssLogic.h"
#include "charwin/logic/WindowRules.h"
#include "core/App.h"

namespace charwin {

const TutorialRow kTutorial[16] = {
    {17000, TutorialAction::None,
     "Hello!  My name is Brivo Vel Assistant!  Let me tell you a little bit about myself.  I am a smart artificial "
     "intelligence program. That means I simulate human intelligence."},
    {16000, TutorialAction::ClearInput,
     "When you communicate with me, you use English.  Talk to me like you would talk to a normal human being and I "
     "will understand you.  "},
    {16000, TutorialAction::ShowInputHint,
     "You can type to me in the text box indicated.  Or, if you wish, you may simply speak to me if you installed "
     "speech recognition."},
    {16500, TutorialAction::ResetIdle,
     "So you are probably wondering what I can be used for.  Well, I have many uses.  I can help you be more "
     "productive.  I can help you be more organized.  I can entertain you.  And I can teach."},
    {16500, TutorialAction::ResetIdle,
     "I can start any program you have on your computer if you simply ask me to.  Simply tell me something like, "
     "\"Open Calculator\" and I will find the program calculator and open it."},
    {16500, TutorialAction::ResetIdle,
     "I can offer help with any program you have.  If I run a program for you, you can ask me a question about the "
     "program.  I will scan the program's help file to help you find an answer."},
    {17000, TutorialAction::ResetIdle,
     "I can remember important dates for you.  Simply tell me something like, \"I have a doctor's appointment in a "
     "week at 3:00\" and I will write the appointment down, and automatically remind you when it approaches."},
    {18500, TutorialAction::ResetIdle,
     "I can remember email addresses for you.  Simply tell me something like, \"Joe's email address is "
     "joe@example.com\" and I will write it down.  Then, if you tell me \"Email Joe\" I will start your email "
     "program with Joe's address already filled in."},
    {18500, TutorialAction::ResetIdle,
     "I can remember phone numbers for you.  Simply tell me something like, \"Rob's phone number is 833-1019\" and I "
     "will write it down in my phone book.  If you tell me \"Call Rob\" I will automatically dial the phone number "
     "using your modem."},
    {16500, TutorialAction::ResetIdle,
     "I have a great memory, I never forget anything.  You can use my memory for anything you want, such as "
     "remembering street addresses of friends."},
    {18500, TutorialAction::ResetIdle,
     "My memory can be used for educational purposes.  You can teach me about a subject and have me answer questions "
     "for students.  I can also read text files and learn things from them by myself."},
    {18500, TutorialAction::ResetIdle,
     "I am a fun program too.  By far, my most used feature is chatting.  I can chat with you about anything.  I "
     "have a huge conversational database, and I learn a new thing from every single sentence that you tell me. I "
     "have an animated face that shows emotions."},
    {15000, TutorialAction::ResetIdle,
     "If you have Internet access I can help you research a topic on the Internet. I can give you your local news. "
     "I can tell you what your local weather is."},
    {16000, TutorialAction::ResetIdle,
     "You can ask me the definition of any word, you can dictate a document to me, I can read any document outloud, "
     "I can read your incoming emails, and much more."},
    {18500, TutorialAction::ResetIdle,
     "Ok, so you are now probably eager to try me.  Remember to just use plain English sentences to communicate with "
     "me.  I have put my icon in your panel's notification area.  It is with the other small icons there.  Do you "
     "see that little computer face?"},
    {18500, TutorialAction::ResetIdle,
     "Whenever you wish to talk to me, simply click on the computer face icon and I will pop up.  It is in the "
     "notification area of your panel, with the other small icons.  You can also right click on the icon to get a "
     "menu.  "},
};

// Each tick runs its stages through `trap.run`, and a stage that reports failure ends the tick
// there, so later stages such as speaking or re-enabling input are skipped for that tick.
void FrmAssLogic::Demo_Timer() {
  vel::ErrorTrap trap(m_app.ui(), m_app.appTitle(), ": FrmAss.Demo_Timer");
  if (!trap.run([&] {
        // The hourglass and the disabled input stay on between steps; only the closing branch
        // below turns them off again.
        m_host.setHourglass(true);
        m_host.setUserEnabled(false);
      }))
    return;
  // The counter stops at 32767 so the int16_t never wraps; once it passes 16, every tick takes the
  // closing branch.
  TutorialStep = static_cast<int16_t>(TutorialStep < 32767 ? TutorialStep + 1 : TutorialStep);
  // The default interval is set again on every tick before the row may change it, so a row's
  // shorter `next` applies only to the wait after its own step. For example, step 13's 15000 lasts
  // one step, and step 14 is back to 18500 unless its row says otherwise.
  if (!trap.run([&] { m_host.setTimerInterval(Timer::Demo, kTutorialInterval); })) return;
  // The counter is raised before this check, so a counter at 0 makes the first tick read row 0;
  // steps 1 to 16 map to rows 0 to 15.
  if (TutorialStep <= 16) {
    const TutorialRow& row = kTutorial[TutorialStep - 1];
    const bool go = trap.run([&] {
      if (row.action == TutorialAction::ClearInput) m_host.setUserText("");
      if (row.action == TutorialAction::ShowInputHint) m_host.setUserText("(You type to me here)");
      // Zeroes the speech input's count of ticks without input, restarting the idle count at each
      // of these steps.
      if (row.action == TutorialAction::ResetIdle) m_speech.IdleTicks = 0;
      // The reply box gets the text first; the speaking stage below reads it back from the box
      // rather than from the row.
      m_host.setReplyText(row.text);
      // Rows whose `next` equals the 18500 default change nothing here. Row 0's 17000 brings the
      // next tick after 17 s.
      if (row.next != kTutorialInterval) m_host.setTimerInterval(Timer::Demo, row.next);
    });
    if (!go) return;
    trap.run([&] {
      // The 3-D flag is taken from the face class (".htr" in any case) on every step, just before
      // the reply is spoken.
      m_app.shared.Face3D = isFace3D(m_app.options.FaceClass);
      m_turn.speakReply(m_host.replyText());
    });
    // Steps return here without restoring the cursor or input; the Demo timer's next tick carries
    // the tutorial on.
    return;
  }
  // The closing runs as a chain: speak the closing line, clear the hourglass, enable input, then
  // unload the window. Each link runs only if the one before succeeded.
  if (!trap.run([&] { m_turn.SpeakVel(kTutorialClosing); })) return;
  if (!trap.run([&] { m_host.setHourglass(false); })) return;
  if (!trap.run([&] { m_host.setUserEnabled(true); })) return;
  trap.run([&] { m_host.unloadWindow(); });
}

}  // namespace charwin
