#pragma once
// What a core operation tells the user goes through a sink it is given: the GUI
// opens a message box, the command-line tool prints, tests record.

#include <ostream>
#include <string>
#include <utility>

namespace tavrel {

// A message's icon: most say what could not be done; Information only says
// that something went well.
enum class Icon { Warning, Stop, Information };

// The button a question's Enter key gives.
enum class Answer { Yes, No };
// The answer to a question that may also be cancelled.
enum class Choice { Yes, No, Cancel };
// The texts of such a question's buttons, where Yes, No and Cancel would not say enough.
struct ChoiceButtons {
  std::string yes = "&Yes";
  std::string no = "&No";
  std::string cancel = "Cancel";
};

class Messages {
 public:
  virtual ~Messages() = default;
  virtual void show(const std::string& text, Icon icon = Icon::Warning) = 0;
  // A yes/no question; true means yes. Questions whose yes may cost the player
  // something offer no by default.
  virtual bool ask(const std::string& text, Answer byDefault) = 0;
  bool ask(const std::string& text) { return ask(text, Answer::Yes); }
  // A question with Yes, No and Cancel (or the buttons' own texts); Yes by default.
  virtual Choice choose(const std::string& text, const ChoiceButtons& buttons) = 0;
  Choice choose(const std::string& text) { return choose(text, ChoiceButtons{}); }
};

// Prints every message as a line on a stream and answers every question alike.
class StreamMessages : public Messages {
 public:
  explicit StreamMessages(std::ostream& out, bool answer = false) : m_Out(out), m_Answer(answer) {}
  using Messages::ask;
  using Messages::choose;
  void show(const std::string& text, Icon) override { m_Out << text << '\n'; }
  bool ask(const std::string& text, Answer) override {
    m_Out << text << (m_Answer ? " yes\n" : " no\n");
    return m_Answer;
  }
  Choice choose(const std::string& text, const ChoiceButtons&) override {
    return ask(text, Answer::Yes) ? Choice::Yes : Choice::No;
  }

 private:
  std::ostream& m_Out;
  bool m_Answer;
};

// Passes every message and question on with the file it is about in front:
// "FILE: text", so that a message from deep in a reader still names its file.
class MessagesAboutFile : public Messages {
 public:
  MessagesAboutFile(std::string file, Messages& messages) : m_Prefix(std::move(file) + ": "), m_Messages(messages) {}
  using Messages::ask;
  using Messages::choose;
  void show(const std::string& text, Icon icon) override { m_Messages.show(m_Prefix + text, icon); }
  bool ask(const std::string& text, Answer byDefault) override { return m_Messages.ask(m_Prefix + text, byDefault); }
  Choice choose(const std::string& text, const ChoiceButtons& buttons) override {
    return m_Messages.choose(m_Prefix + text, buttons);
  }

 private:
  std::string m_Prefix;
  Messages& m_Messages;
};

// Drops every message and answers no: for fuzzers and benchmarks.
class SilentMessages : public Messages {
 public:
  using Messages::ask;
  using Messages::choose;
  void show(const std::string&, Icon) override {}
  bool ask(const std::string&, Answer) override { return false; }
  Choice choose(const std::string&, const ChoiceButtons&) override { return Choice::No; }
};

}  // namespace tavrel
