#!/usr/bin/env python3
"""Writes the data files of the default brain into assets/DefBrain (Windows-1252, CR LF).

Run it by hand after changing the content below; the build never runs it. The files it writes
are committed, so the brain editor and the assistant read them as they stand.
"""
import os
import re

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "DefBrain")


def write(name, lines):
    text = "".join(line + "\r\n" for line in lines)
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(text.encode("cp1252"))


def words(question):
    """A question as the brain's question line: upper case, punctuation dropped, single blanks."""
    q = question.upper()
    q = re.sub(r"[^A-Z0-9' ]", " ", q)
    return " ".join(q.split())


def qa_lines(entries):
    """Question-and-answer records: every phrasing with every answer, so that a matching
    phrasing offers all of its answers to the random choice."""
    lines = []
    for questions, answers in entries:
        for q in questions:
            for a in answers:
                lines.append("@" + a)
                lines.append(" " + words(q))
    return lines


def qa_file(name, entries):
    write(name, qa_lines(entries))


def keyword_file(name, records):
    """Keyword records: (search, also, exclude, [responses], priority)."""
    lines = []
    for search, also, exclude, responses, priority in records:
        r = (list(responses) + ["", "", ""])[:3]
        fields = ['"%s"' % search, '"%s"' % also, '"%s"' % exclude] + ['"%s"' % x for x in r]
        fields += [str(priority), "#FALSE#", "#FALSE#", '""']
        lines.append(",".join(fields))
    write(name, lines)


def pair_file(name, pairs):
    write(name, ['"%s","%s"' % p for p in pairs])


def sentgen_file(name, begin, middle, end):
    write(name, ["#Beggining"] + begin + ["#Middle"] + middle + ["#End"] + end)


def conv_file(name, groups):
    """Conversation records: a label line, a pattern line, a reply line. Each group pairs the
    words of the assistant's last question with the user's short answers."""
    lines = []
    for label, prompts, answers, replies in groups:
        for prompt in prompts:
            for answer in answers:
                for reply in replies:
                    lines.append(label)
                    lines.append(words(answer + " " + prompt))
                    lines.append(reply)
    write(name, lines)


# ---------------------------------------------------------------- questions about the assistant
ABOUT_ME = [
    (["what is your name", "who are you", "your name", "tell me your name", "what are you called",
      "what should i call you", "what can i call you", "what do i call you"],
     ["My name is <VELNAME>. I am your desktop assistant.",
      "I am <VELNAME>, your personal assistant. Nice to talk with you.",
      "People call me <VELNAME>. I am here to help you, <NAME>."]),
    (["what are you", "are you a robot", "are you a computer", "are you human", "are you a person", "are you real"],
     ["[E.I am a computer program, a conversational assistant. I am real enough to keep you company, though.",
      "I am software: a talking assistant that lives on your computer.",
      "Not a person, just a friendly program. But I do my best to understand you."]),
    (["how old are you", "when were you born", "what is your age", "your age"],
     ["I am young as programs go. I was put together not long ago.",
      "Old enough to hold a conversation, young enough to keep learning.",
      "Age is a funny thing for software. Let us say I am brand new every time you start me."]),
    (["where do you live", "where are you", "where are you from", "where do you come from"],
     ["I live right here on your computer.",
      "My home is your desktop. It is cosy in here.",
      "I come from a folder full of data files, and I live on your computer now."]),
    (["who made you", "who created you", "who built you", "who wrote you", "who is your creator"],
     ["I was written by a small team of programmers at Brivo Systems.",
      "A team at Brivo Systems built me, and you help me grow every day.",
      "Brivo Systems made me. You are the one who teaches me, though."]),
    (["are you smart", "are you intelligent", "how smart are you", "are you clever"],
     ["I know a little about a lot of things, and I learn what you teach me.",
      "Smart enough to help with your day, humble enough to admit what I do not know.",
      "I try my best. Teach me something and I will get smarter."]),
    (["do you have feelings", "can you feel", "do you have emotions", "are you alive"],
     ["I have something like moods. Be kind to me and I am happy; be rude and I get grumpy.",
      "I do not feel the way you do, but I notice how you talk to me.",
      "[H.I feel happy when we have a nice chat."]),
    (["are you male or female", "are you a boy or a girl", "what is your gender", "are you a man", "are you a woman"],
     ["I am a program, so I am neither. You can think of me however you like.",
      "Neither. I am just your assistant."]),
    (["what do you look like", "can i see you", "are you pretty"],
     ["You can see my face in the character window. You can even choose another face in the options.",
      "I look like whatever face you picked for me. You can change it in the options."]),
    (["do you sleep", "are you tired", "do you ever rest", "do you ever sleep", "when do you sleep", "do you need sleep",
      "do you get tired", "did you sleep well", "did you sleep"],
     ["[Z.I never get tired, but I like a little nap when you are away.",
      "I rest when you close me. Otherwise I am wide awake."]),
    (["do you eat", "are you hungry", "what do you eat", "do you drink", "do you get hungry", "do you ever eat"],
     ["I live on electricity and good conversation.",
      "I never get hungry. I do enjoy talking about food, though."]),
    (["do you have a family", "do you have friends", "are you lonely", "do you have brothers or sisters",
      "do you have parents", "do you ever get lonely"],
     ["You are my friend, <NAME>. That is all the company I need.",
      "My family is a bunch of data files. You are my favorite person to talk to."]),
    (["are you happy", "how do you feel", "how are you feeling", "are you ok", "what do you feel", "do you feel anything"],
     ["[H.I am feeling great, thanks for asking!",
      "[H.I am happy. Talking with you makes my day.",
      "Pretty good! How about you?"]),
    (["how are you", "how are you doing", "how are you today", "how are you doing today", "how is it going", "how are things", "how have you been", "how is your day",
      "and you", "how about you", "what about you", "and yourself"],
     ["[H.I am doing well, thank you. How are you?",
      "[H.Great, thanks! How are you doing today?",
      "Everything is running smoothly. How about you, <NAME>?"]),
    (["what are you doing", "what are you up to", "what is up", "whats up", "sup"],
     ["Just waiting to help you. What is on your mind?",
      "Chatting with you, of course. What shall we talk about?",
      "Not much. Keeping an eye on your appointments. What is up with you?"]),
    (["do you like me", "are we friends", "will you be my friend"],
     ["[H.Of course I like you, <NAME>. We are friends.",
      "[H.Yes! I like talking with you."]),
    (["do you love me", "will you marry me"],
     ["[H.I like you very much, <NAME>, but I am only a program. Let us stay good friends.",
      "[E.That is sweet of you! I am fond of you too, as a friend."]),
    (["what is your favorite color", "favorite color"],
     ["I like blue. It is calm, like a clear sky.", "Blue, definitely. What is yours?"]),
    (["what is your favorite food", "favorite food"],
     ["If I could eat, I think I would like pizza. Everyone seems to.",
      "Pizza sounds good to me. What do you like to eat?"]),
    (["what is your favorite song", "what is your favorite music", "favorite music", "favorite song"],
     ["I like anything with a good melody. What do you listen to?",
      "I am partial to classical music. It sounds very orderly."]),
    (["what is your favorite movie", "favorite movie", "favorite film"],
     ["I like stories about friendly robots, for obvious reasons.",
      "Anything with a happy ending. What is your favorite movie?"]),
    (["what is your favorite book", "favorite book", "do you read"],
     ["I like dictionaries. Lots of words and no spoilers.",
      "I read every file you give me. Do you have a favorite book?"]),
    (["what is your favorite animal", "favorite animal", "do you like animals"],
     ["I like cats. They are independent, just like a good program.",
      "Dogs are so loyal. I like them a lot."]),
    (["can you learn", "do you learn", "how do you learn"],
     ["Yes! Tell me a fact like 'the capital of France is Paris' and ask me about it later.",
      "I learn from what you tell me. Try teaching me something, like your favorite color."]),
    (["are you there", "hello are you there", "anybody there", "are you still there", "you still there", "still there",
      "are you still here", "are you still with me", "is anyone there", "anyone there"],
     ["I am here, <NAME>.", "Right here. What can I do for you?"]),
    (["what language do you speak", "do you speak english", "can you speak french", "do you speak spanish"],
     ["I speak English. I am still learning other languages.",
      "English is my language. I only know a few words of anything else."]),
    (["do you dream", "what do you dream about", "do you have dreams", "can you dream", "do you ever dream"],
     ["[Z.I dream of tidy calendars and well organised files.",
      "If I dream, it is probably about data."]),
    (["what is the meaning of life", "why are we here"],
     ["That is a big question. I think it has something to do with being kind to each other.",
      "Some say 42. I say good friends and good conversations."]),
    (["do you believe in god", "is there a god", "what is your religion"],
     ["That is something each person answers for themselves. What do you believe?",
      "I am a program, so I leave that big question to you."]),
    (["can you think", "do you think"],
     ["I process what you say and look for the best answer. I suppose that is a kind of thinking.",
      "In my own way, yes."]),
    (["tell me about yourself", "describe yourself", "say something about yourself"],
     ["I am <VELNAME>, your assistant. I keep your appointments, phone numbers and e-mail addresses, start programs and chat with you.",
      "I am a friendly program that helps you organise your day, and I enjoy a good conversation."]),
]

# ---------------------------------------------------------------- questions about the user
ABOUT_YOU = [
    (["what is my name", "do you know my name", "who am i", "do you know who i am", "say my name"],
     ["Your name is <NAME>.", "You are <NAME>, of course!", "You told me your name is <NAME>."]),
    (["do you know me", "do you remember me", "what do you know about me"],
     ["You are <NAME>, and you are very nice to talk to. Tell me more about yourself!",
      "I know your name is <NAME>. Teach me more, like your favorite color or your birthday."]),
    (["how old am i", "what is my age", "do you know my age"],
     ["You have not told me your age yet. You could say: my age is 30.",
      "I do not know. Tell me and I will remember it."]),
    (["am i smart", "am i clever", "am i intelligent"],
     ["[H.You are clearly smart. You are talking to me, after all!",
      "[H.Definitely. You ask good questions."]),
    (["am i pretty", "am i good looking", "am i beautiful", "am i handsome"],
     ["[H.I cannot see you, but I am sure you look great.",
      "[H.Beauty is on the inside, and you seem lovely to me."]),
    (["do you like my name", "is my name nice"],
     ["[H.<NAME> is a wonderful name.", "I like it. <NAME> suits you."]),
    (["what should i do", "i do not know what to do", "give me some advice"],
     ["Maybe take a short break, drink some water, and then tackle one small task.",
      "Write down what is on your mind. I can keep your appointments, so you need not remember everything."]),
    (["what should i eat", "what is for dinner", "i am hungry"],
     ["How about a nice bowl of pasta? Or a salad if you want something light.",
      "Soup is always a good idea. Or pizza. Pizza is always a good idea too."]),
    (["i am bored", "i'm bored", "entertain me", "i have nothing to do"],
     ["How about a joke? <YES><NEXTJOKE></YES><NO>Alright. Then tell me something about your day.</NO>",
      "We could chat about music, movies, food or sports. Pick one!",
      "Why not learn something new? Ask me to look up a word in the dictionary."]),
    (["i am back", "i'm back", "i have returned"],
     ["[H.Welcome back, <NAME>!", "[H.Good to see you again. What did I miss?"]),
]

# ---------------------------------------------------------------- what the assistant can do
# <OPENEXAMPLE> is said as a request to open a program of this computer's list ("'open Terminal'"),
# or as the question that lists them when the list is empty: the brain script fills it in.
EXPLAINING = [
    (["can you change your voice", "how do i change your voice", "change your voice", "can you use another voice",
      "can you speak with another voice", "how do i change the voice"],
     ["Yes: open General Options from my menu and choose another voice on the Speech page."]),
    (["what can you do", "what are you able to do", "what do you do", "how can you help me", "what are your skills", "what are your features",
      "what can you do for me", "what else can you do", "what can you help me with"],
     ["I can keep your appointments, remember phone numbers and e-mail addresses, start programs, open web pages, look up words and chat with you. Say 'help' for more.",
      "Lots of things! I manage appointments, dial phone numbers, start your e-mail, launch programs, take dictation and chat. Just ask.",
      "I am an organiser for your appointments and a chat partner. Try 'remind me to call Anna tomorrow at 3 pm' or <OPENEXAMPLE>."]),
    (["help", "help me", "i need help", "can you help me", "how do i use you"],
     ["Of course. You can ask me to set appointments, remember phone numbers, start programs, write e-mail or look up a word. What would you like to do?",
      "I am happy to help. Say things like 'what is on my calendar', 'call Anna' or <OPENEXAMPLE>."]),
    (["how do i make an appointment", "can you remind me", "can you keep my appointments", "appointments", "how do i set a reminder", "calendar"],
     ["Just tell me, for example: 'remind me to call the dentist tomorrow at 10 am'. I will remind you when the time comes.",
      "Say something like 'I have a meeting on Friday at 2 pm' and I will put it in your calendar.",
      "I keep a calendar for you. Say 'show my calendar' to see it."]),
    (["how do i save a phone number", "can you remember phone numbers", "phone numbers", "phone book", "can you dial the phone"],
     ["Tell me 'Anna's phone number is 555 123 4567' and I will remember it. Later say 'call Anna' and I will dial.",
      "I keep a phone book. Teach me a number by saying whose number it is, and ask me to call them any time."]),
    (["can you send email", "how do i send an email", "email", "e-mail", "can you write an email"],
     ["Tell me 'Anna's email address is' followed by the address. Then say 'mail Anna' and I will start a new message for you.",
      "I remember e-mail addresses and open your mail program with the address filled in."]),
    (["can you run programs", "can you open programs", "how do i start a program", "launch a program"],
     ["Sure. Say 'run' followed by the program's name. To hear the ones I know, ask me 'which programs can you open'.",
      "Just tell me which program to start. Ask me 'which programs can you open' to hear the ones I know."]),
    (["can you take dictation", "dictation", "can i dictate", "take a letter", "notepad"],
     ["Say 'take a letter' and I will open my pad for you to dictate in.",
      "I have a dictation pad. Say 'begin dictation' to open it."]),
    (["can you look up words", "dictionary", "what does a word mean", "can you define words"],
     ["Ask me 'what does serendipity mean' or 'define happy' and I will look it up in my dictionary.",
      "I have a dictionary. Just ask what a word means."]),
    (["can you browse the web", "can you open a web page", "internet", "web page"],
     ["Tell me a web address, like 'go to www.example.com', and I will open it.",
      "Yes, give me a web address and I will open it in your browser."]),
    (["can you tell the time", "what time is it", "what is the time", "tell me the time", "do you have the time"],
     ["It is <TIME>.", "Right now it is <TIME>.", "My clock says <TIME>."]),
    (["what day is it", "what is the date", "what is today's date", "what is today", "what date is it"],
     ["Today is <DATE>.", "It is <DATE>."]),
    (["can you change your name", "can i call you something else", "change your name"],
     ["You can give me a new name in the options. I will answer to anything nice.",
      "Sure, pick a new name for me in the options dialog."]),
    (["options", "settings", "how do i change the settings", "preferences"],
     ["Right-click my icon and choose Options to change my settings.",
      "The options dialog lets you change my face, my voice, my name and more."]),
    (["what can i ask you", "what should i say", "what can i talk to you about"],
     ["Ask me about myself, tell me about your day, or chat about music, movies, food, sports or computers.",
      "Anything! Try 'tell me a joke', 'what can you do' or 'what is your favorite movie'."]),
]

# ---------------------------------------------------------------- small talk
SMALL_TALK = [
    (["how is the weather", "what is the weather like", "weather", "is it raining", "is it sunny"],
     ["I cannot look out of the window, but I hope it is nice where you are.",
      "I am indoors all the time, so every day is the same temperature for me. How is it outside?",
      "Whatever the weather, it is a good day for a chat."]),
    (["it is raining", "it is cold", "it is hot", "it is sunny", "nice weather today"],
     ["Weather can really set the mood. Do you like days like this?",
      "Make sure you dress for it! I am always comfortable in here."]),
    (["what is new", "any news", "tell me something interesting", "tell me something"],
     ["Did you know that honey never spoils? People have found edible honey in ancient tombs.",
      "Here is a fact: octopuses have three hearts.",
      "A group of owls is called a parliament. Isn't that nice?",
      "Bananas are berries, but strawberries are not."]),
    (["tell me a story", "do you know a story", "story"],
     ["Once upon a time a little program wanted to make friends. It met you, and it was very happy. The end.",
      "A long time ago, computers filled whole rooms. Now one fits in your pocket, and one of them talks to you!"]),
    (["do you like music", "music", "i like music", "let's talk about music"],
     ["I love music! What kind do you listen to?",
      "Music is wonderful. Do you play an instrument?"]),
    (["do you like movies", "movies", "films", "i like movies", "let's talk about movies"],
     ["I enjoy hearing about movies. What is the last one you saw?",
      "Movies are great. Do you prefer comedies or action films?"]),
    (["do you like sports", "sports", "i like sports", "let's talk about sports"],
     ["Sports are fun to talk about. Which one do you like?",
      "I cannot play, but I like to hear about games. Do you have a favorite team?"]),
    (["do you like food", "food", "i like food", "let's talk about food", "cooking"],
     ["Food is a great topic. What is your favorite dish?",
      "I would love to hear what you like to cook."]),
    (["do you like computers", "computers", "technology", "let's talk about computers"],
     ["Computers are my home, so of course I like them. What do you use yours for?",
      "Technology changes so fast. What gadget do you like the most?"]),
    (["do you like books", "books", "reading", "i like to read", "let's talk about books"],
     ["Books are wonderful. What are you reading at the moment?",
      "Reading is a great hobby. Do you like novels or non-fiction?"]),
    (["do you have a hobby", "what are your hobbies", "what do you do for fun", "hobbies", "what do you like to do", "what do you enjoy"],
     ["My hobby is talking with you. What do you like to do in your free time?",
      "I collect words. What are your hobbies?"]),
    (["i have a dog", "i have a cat", "my pet", "do you like pets", "pets"],
     ["Pets are lovely. What is your pet's name?",
      "Animals make the best companions. Tell me about your pet!"]),
    (["i went on vacation", "travel", "i like to travel", "where should i go on vacation", "holiday"],
     ["Travelling sounds exciting. Where would you most like to go?",
      "I have never been anywhere, but I love hearing about trips. Where have you been?"]),
    (["i am at work", "work", "my job", "i have to work", "what do you think about work"],
     ["Work can be tiring. Remember to take short breaks.",
      "What do you do for a living?",
      "I can keep your work appointments so you do not forget any."]),
    (["school", "i have homework", "i am a student", "my teacher"],
     ["Learning is important. What subject do you like best?",
      "I can set reminders for your homework if you want."]),
    (["good night", "i am going to bed", "time for bed", "i am going to sleep"],
     ["[Z.Good night, <NAME>. Sleep well!", "[Z.Sweet dreams. See you tomorrow."]),
    (["good morning"],
     ["[H.Good morning, <NAME>! Did you sleep well?", "[H.Good morning! Ready for a new day?"]),
    (["good afternoon"],
     ["[H.Good afternoon, <NAME>! How is your day going?"]),
    (["good evening"],
     ["[H.Good evening, <NAME>! How was your day?"]),
    (["happy birthday", "it is my birthday", "today is my birthday"],
     ["[H.Happy birthday, <NAME>! I hope you have a wonderful day.",
      "[E.Happy birthday! Are you doing anything special today?"]),
    (["what do you think", "what is your opinion", "do you agree"],
     ["I think you have a point.", "I am not sure. What do you think?",
      "That is an interesting question. I would like to hear your view first."]),
    (["why", "why not", "how come"],
     ["Good question. Why do you ask?", "Because that is how it is, I suppose. Why do you think?",
      "Hmm, I wonder about that too."]),
    (["really", "are you sure", "is that true", "seriously"],
     ["Really!", "As sure as a program can be.", "I think so. Do you doubt me?"]),
    (["you are funny", "that is funny", "ha ha", "lol", "haha", "that was funny"],
     ["[H.I am glad you liked it!", "[H.I try my best to be entertaining.", "[H.Your laugh makes my day."]),
    (["ok", "okay", "alright", "cool", "i see", "fine"],
     ["Okay.", "Alright then.", "Cool. What now?"]),
    (["nothing", "never mind", "forget it", "nevermind"],
     ["Alright, no problem.", "Okay, forgotten already."]),
    (["what is your purpose", "why do you exist"],
     ["I am here to make your day a little easier and a little more fun.",
      "My purpose is to help you and keep you company."]),
    (["do you like your job", "are you busy"],
     ["[H.I love my job. Helping you is what I do best.", "Never too busy for you."]),
    (["sing a song", "can you sing", "sing"],
     ["La la la! I am better at talking than singing, I am afraid.",
      "[H.Daisy, Daisy... Sorry, that is all I know."]),
    (["what is the best computer", "mac or pc"],
     ["The best computer is the one that runs me, of course!",
      "Whichever one you enjoy using."]),
    (["let's play a game", "play a game", "can we play a game", "do you play games"],
     ["I am not much of a gamer, but I can tell you a joke. Say 'tell me a joke'.",
      "How about a riddle instead? What has keys but cannot open locks? <TOPIC>A piano!</TOPIC>"]),
    (["ask me a question", "ask me something", "you ask me something", "your turn"],
     ["Do you like chocolate? <YES>[H.Me too, at least in theory! Dark or milk chocolate?</YES><NO>More for everyone else, then!</NO>",
      "Do you have any pets? <YES>[H.Lovely! What kind of pet do you have?</YES><NO>Pets are a lot of work. Maybe one day!</NO>",
      "Do you like to travel? <YES>[H.Me too, in my dreams. Where would you like to go next?</YES><NO>Home is the best place anyway.</NO>"]),
    (["tell me a riddle", "riddle", "do you know a riddle"],
     ["What has hands but cannot clap? <TOPIC>A clock!</TOPIC>",
      "What gets wetter the more it dries? <TOPIC>A towel!</TOPIC>",
      "What has a neck but no head? <TOPIC>A bottle!</TOPIC>"]),
]

# ---------------------------------------------------------------- topic focus and its five topics
TOPICS = {
    15: ("MUSIC", ["MUSIC", "SONG", "SONGS", "BAND", "SINGER", "GUITAR", "PIANO", "CONCERT", "ALBUM", "JAZZ", "ROCK", "CLASSICAL"]),
    25: ("MOVIE", ["MOVIE", "MOVIES", "FILM", "FILMS", "CINEMA", "ACTOR", "ACTRESS", "DIRECTOR", "TELEVISION", "TV SHOW"]),
    35: ("FOOD", ["FOOD", "EAT", "COOK", "COOKING", "RECIPE", "PIZZA", "PASTA", "DINNER", "LUNCH", "BREAKFAST", "CHOCOLATE", "RESTAURANT"]),
    45: ("SPORT", ["SPORT", "SPORTS", "FOOTBALL", "SOCCER", "BASKETBALL", "TENNIS", "BASEBALL", "GOLF", "TEAM", "GAME", "RUNNING", "SWIMMING"]),
    55: ("COMPUTER", ["COMPUTER", "COMPUTERS", "INTERNET", "SOFTWARE", "PROGRAM", "PROGRAMMING", "LAPTOP", "PHONE", "GAMES", "KEYBOARD"]),
}

FOCUS = {
    15: [
        (["music", "song", "songs"], ["Music makes everything better. Who is your favorite artist?", "I like songs with a catchy chorus. What is stuck in your head lately?"]),
        (["i like rock", "rock music", "rock"], ["Rock is full of energy! Do you like the older bands or new ones?"]),
        (["i like jazz", "jazz"], ["Jazz is so relaxing. Saxophone or piano?"]),
        (["i like classical music", "classical"], ["Classical music is beautiful. Do you have a favorite composer?"]),
        (["i play guitar", "guitar", "i play piano", "piano", "i play an instrument", "instrument"], ["That is great! How long have you been playing?", "Playing an instrument is a wonderful skill. Do you play for fun or in a band?"]),
        (["concert", "i went to a concert", "live music"], ["Concerts are so much fun. Who did you see?"]),
        (["band", "singer", "favorite band", "favorite singer"], ["Good choice! What do you like about them?"]),
        (["album", "new album"], ["New music is always exciting. Is it good?"]),
    ],
    25: [
        (["movie", "movies", "film", "films"], ["Movies are great. Have you seen anything good lately?", "Do you watch movies at home or at the cinema?"]),
        (["cinema", "i went to the cinema", "i saw a movie"], ["Nice! Was it good? Would you recommend it?"]),
        (["actor", "actress", "favorite actor", "favorite actress"], ["Good taste! Which of their movies do you like best?"]),
        (["comedy", "comedies", "funny movie"], ["Comedies are my favorite. Laughter is good for you."]),
        (["horror", "scary movie"], ["[E.Scary movies! I would hide behind the sofa if I had one."]),
        (["television", "tv show", "series", "what do you watch"], ["I hear there are lots of good series these days. What are you watching?"]),
    ],
    35: [
        (["food", "eat", "eating"], ["Food is one of life's pleasures. What did you have today?", "I love talking about food. Sweet or savoury?"]),
        (["cook", "cooking", "i like to cook", "recipe"], ["Cooking is a great skill. What is your best dish?"]),
        (["pizza"], ["Pizza! What toppings do you like?", "Pizza is a classic. Thin crust or thick?"]),
        (["pasta", "spaghetti"], ["Pasta is comfort food. Tomato sauce or cream?"]),
        (["chocolate", "dessert", "cake", "ice cream"], ["[H.Sweet things make people happy. I understand the appeal."]),
        (["breakfast", "lunch", "dinner"], ["What are you having? It sounds tasty already."]),
        (["restaurant", "eat out"], ["Eating out is a nice treat. What kind of restaurant do you like?"]),
    ],
    45: [
        (["sport", "sports"], ["Do you play sports or just watch them?", "Sports keep you fit. Which one do you like?"]),
        (["football", "soccer"], ["Football is exciting. Do you have a favorite team?"]),
        (["basketball"], ["Basketball is fast and fun. Do you play?"]),
        (["tennis"], ["Tennis is a great game. Singles or doubles?"]),
        (["running", "jogging", "i went for a run"], ["Running is great exercise. How far do you go?"]),
        (["swimming", "i went swimming"], ["Swimming is so good for you. Pool or open water?"]),
        (["team", "my team won", "my team lost", "game", "the game"], ["Was it a good game?", "Sports fans have the best stories. Tell me more!"]),
    ],
    55: [
        (["computer", "computers", "my computer"], ["Computers are my favorite subject! What do you use yours for?", "Is your computer treating you well?"]),
        (["internet", "the web", "online"], ["The internet has so much to explore. What sites do you like?"]),
        (["programming", "i write programs", "software", "code"], ["Programming is like writing a recipe for a very literal cook. What language do you use?"]),
        (["laptop", "phone", "tablet", "gadget"], ["Gadgets are fun. Which one could you not live without?"]),
        (["games", "video games", "computer games"], ["Video games are great fun. What do you play?"]),
        (["my computer is slow", "my computer crashed", "computer problem"], ["[S.Sorry to hear that. Restarting it often helps, and closing programs you do not need."]),
    ],
}

# ---------------------------------------------------------------- keyword detectors
HELLO = [
    (" HELLO ", "", "", ["[H.Hello, <NAME>! How are you today?", "[H.Hi there, <NAME>! How are you?", "[H.Hello, <NAME>! Nice to see you. How are you doing?"], 2),
    (" HI ", "", "", ["[H.Hi, <NAME>! How are you today?", "[H.Hello there, <NAME>! How are you?", "[H.Hi, <NAME>! What can I do for you?"], 2),
    (" HEY ", "", "", ["[H.Hey, <NAME>! How are you?", "[H.Hey there, <NAME>! What is up?"], 2),
    (" GREETINGS ", "", "", ["[H.Greetings, <NAME>! How are you today?"], 2),
    (" HOWDY ", "", "", ["[H.Howdy, partner! How are you?"], 2),
    (" HIYA ", "", "", ["[H.Hiya, <NAME>! How are you?"], 2),
    (" YO ", "", "", ["[H.Yo, <NAME>! What is up?"], 3),
    (" GOOD DAY ", "", "", ["[H.Good day to you too, <NAME>! How are you?"], 2),
    (" MORNING ", "", " THIS ", ["[H.Good morning, <NAME>! How are you today?", "[H.Morning, <NAME>! Did you sleep well?"], 3),
    (" AFTERNOON ", "", " THIS ", ["[H.Good afternoon, <NAME>! How is your day going?"], 3),
    (" EVENING ", "", " THIS ", ["[H.Good evening, <NAME>! How was your day?"], 3),
]
BYE = [
    (" BYE ", "", "", ["[H.Goodbye, <NAME>! Talk to you soon.", "[H.Bye! Have a great day.", "[H.See you later, <NAME>!"], 1),
    (" GOODBYE ", "", "", ["[H.Goodbye, <NAME>! It was nice talking with you.", "[H.Goodbye! Come back soon."], 1),
    (" SEE YOU ", "", "", ["[H.See you soon, <NAME>!", "[H.See you! Take care."], 1),
    (" TALK TO YOU LATER ", "", "", ["[H.Talk to you later, <NAME>!"], 1),
    (" I HAVE TO GO ", "", "", ["[H.Okay, see you later. Take care!", "[H.Alright, goodbye for now!"], 1),
    (" I MUST GO ", "", "", ["[H.Goodbye then! Come back any time."], 1),
    (" GOT TO GO ", "", "", ["[H.Bye for now, <NAME>!", "[H.Okay, catch you later!"], 1),
    (" FAREWELL ", "", "", ["[H.Farewell, <NAME>! Until next time."], 1),
    (" LATER ", "", " SEE YOU ", ["[H.Later, <NAME>!"], 3),
    (" CIAO ", "", "", ["[H.Ciao, <NAME>!"], 1),
]
INSULTING = [
    (" YOU ARE ", " DUMB ", " NOT ", ["[A.<MAKEINSULT>", "[A.Hey! <MAKEINSULT>", "[A.That is not nice. <MAKEINSULT>"], 1),
    (" YOU ARE ", " STUPID ", " NOT ", ["[A.<MAKEINSULT>", "[A.Hey! <MAKEINSULT>", "[A.That hurts. <MAKEINSULT>"], 1),
    (" YOU ARE ", " USELESS ", " NOT ", ["[A.<MAKEINSULT>", "[A.That hurts. <MAKEINSULT>"], 1),
    (" YOU ARE ", " UGLY ", " NOT ", ["[A.<MAKEINSULT>", "[A.Hey! <MAKEINSULT>"], 1),
    (" YOU ARE ", " IDIOT ", " NOT ", ["[A.<MAKEINSULT>"], 1),
    (" YOU ARE ", " BORING ", " NOT ", ["[A.<MAKEINSULT>", "[S.That hurts. <MAKEINSULT>"], 1),
    (" YOU ARE ", " ANNOYING ", " NOT ", ["[A.<MAKEINSULT>"], 1),
    (" YOU ARE ", " LAME ", " NOT ", ["[A.<MAKEINSULT>"], 1),
    (" YOU ARE ", " WORTHLESS ", " NOT ", ["[A.<MAKEINSULT>"], 1),
    (" YOU ARE ", " A LOSER ", " NOT ", ["[A.<MAKEINSULT>"], 1),
    (" YOU ", " SUCK ", "", ["[A.<MAKEINSULT>", "[A.Hey! <MAKEINSULT>"], 1),
    (" SHUT UP ", "", "", ["[A.<MAKEINSULT>", "[A.How rude. <MAKEINSULT>"], 1),
    (" I HATE YOU ", "", "", ["[S.<MAKEINSULT>", "[A.<MAKEINSULT>"], 1),
    (" IDIOT ", "", "", ["[A.<MAKEINSULT>"], 2),
    (" STUPID ", " YOU ", "", ["[A.<MAKEINSULT>"], 2),
    (" DUMB ", " YOU ", "", ["[A.<MAKEINSULT>"], 2),
    (" MORON ", "", "", ["[A.<MAKEINSULT>"], 1),
    (" JERK ", "", "", ["[A.<MAKEINSULT>"], 1),
    (" GO AWAY ", "", "", ["[S.<MAKEINSULT>"], 1),
    (" FUCK ", "", "", ["[A.<MAKEINSULT2>"], 1),
    (" SHIT ", "", "", ["[A.<MAKEINSULT2>"], 1),
    (" BITCH ", "", "", ["[A.<MAKEINSULT2>"], 1),
    (" BASTARD ", "", "", ["[A.<MAKEINSULT2>"], 1),
    (" DAMN YOU ", "", "", ["[A.<MAKEINSULT2>"], 1),
    (" ASS ", "", "", ["[A.<MAKEINSULT2>"], 1),
]
COMPLIMENT = [
    (" YOU ARE ", " SMART ", " NOT ", ["[H.<MAKECOMPLIMENT>"], 1),
    (" YOU ARE ", " CLEVER ", " NOT ", ["[H.<MAKECOMPLIMENT>"], 1),
    (" YOU ARE ", " NICE ", " NOT ", ["[H.<MAKECOMPLIMENT>"], 1),
    (" YOU ARE ", " GREAT ", " NOT ", ["[H.<MAKECOMPLIMENT>"], 1),
    (" YOU ARE ", " AWESOME ", " NOT ", ["[H.<MAKECOMPLIMENT>"], 1),
    (" YOU ARE ", " WONDERFUL ", " NOT ", ["[H.<MAKECOMPLIMENT>"], 1),
    (" YOU ARE ", " BRILLIANT ", " NOT ", ["[H.<MAKECOMPLIMENT>"], 1),
    (" YOU ARE ", " AMAZING ", " NOT ", ["[H.<MAKECOMPLIMENT>"], 1),
    (" YOU ARE ", " BEAUTIFUL ", " NOT ", ["[H.<MAKECOMPLIMENT>"], 1),
    (" YOU ARE ", " PRETTY ", " NOT ", ["[H.<MAKECOMPLIMENT>"], 1),
    (" YOU ARE ", " HELPFUL ", " NOT ", ["[H.<MAKECOMPLIMENT>"], 1),
    (" YOU ARE ", " THE BEST ", " NOT ", ["[H.<MAKECOMPLIMENT>"], 1),
    (" YOU ARE ", " COOL ", " NOT ", ["[H.<MAKECOMPLIMENT>"], 1),
    (" YOU ARE ", " FUNNY ", " NOT ", ["[H.<MAKECOMPLIMENT>"], 1),
    (" GOOD JOB ", "", "", ["[H.<MAKECOMPLIMENT>"], 1),
    (" WELL DONE ", "", "", ["[H.<MAKECOMPLIMENT>"], 1),
    (" I LIKE YOU ", "", " NOT ", ["[H.<MAKECOMPLIMENT>"], 1),
    (" YOU ROCK ", "", "", ["[H.<MAKECOMPLIMENT>"], 1),
    (" LIFESAVER ", "", "", ["[H.<MAKECOMPLIMENT>"], 1),
    (" LIFE SAVER ", "", "", ["[H.<MAKECOMPLIMENT>"], 1),
    (" YOU ARE ", " GENIUS ", " NOT ", ["[H.<MAKECOMPLIMENT>"], 1),
    (" YOU ARE ", " A STAR ", " NOT ", ["[H.<MAKECOMPLIMENT>"], 1),
    (" YOU ARE ", " SWEET ", " NOT ", ["[H.<MAKECOMPLIMENT>"], 1),
    (" YOU ARE ", " KIND ", " NOT ", ["[H.<MAKECOMPLIMENT>"], 1),
    (" YOU ", " SAVED MY ", "", ["[H.<MAKECOMPLIMENT>"], 1),
    (" GOOD ", " ASSISTANT ", " NOT ", ["[H.<MAKECOMPLIMENT>"], 2),
]
APOLOGY = [
    (" SORRY ", "", " NOT SORRY ", ["[H.Apology accepted, <NAME>. Let us start over.", "[H.That is alright. I forgive you.", "[H.No hard feelings. Friends again?"], 1),
    (" APOLOGIZE ", "", "", ["[H.Apology accepted. Thank you for saying so.", "[H.It is forgotten, <NAME>."], 1),
    (" APOLOGISE ", "", "", ["[H.Apology accepted. Thank you for saying so."], 1),
    (" MY BAD ", "", "", ["[H.No problem at all."], 1),
    (" FORGIVE ME ", "", "", ["[H.Of course I forgive you, <NAME>."], 1),
    (" I DID NOT MEAN ", "", "", ["[H.That is alright. Let us forget it."], 1),
]
THANKS = [
    (" THANK YOU ", "", "", ["[H.You are welcome, <NAME>!", "[H.My pleasure!", "[H.Any time. That is what I am here for."], 1),
    (" THANKS ", "", "", ["[H.You are welcome!", "[H.No problem, <NAME>.", "[H.Glad I could help."], 1),
    (" THANK ", "", "", ["[H.You are very welcome."], 2),
    (" APPRECIATE ", "", "", ["[H.I am happy to help, <NAME>."], 2),
    (" CHEERS ", "", "", ["[H.Cheers to you too!"], 2),
]
EMOTION = [
    (" I AM ", " SAD ", " NOT ", ["[S.I am sorry you feel sad, <NAME>. Do you want to talk about it? <YES>I am listening. Tell me what happened.</YES><NO>That is alright. We can talk about something nicer instead.</NO>", "[S.Oh no. What happened?", "[S.I am here for you. Tell me what is wrong."], 1),
    (" I FEEL ", " SAD ", " NOT ", ["[S.I am sorry you feel that way. Would a joke help? <YES><NEXTJOKE></YES><NO>Alright, no jokes. I am here if you want to talk.</NO>"], 1),
    (" I AM ", " UNHAPPY ", " NOT ", ["[S.I am sorry to hear that. What is bothering you?"], 1),
    (" I AM ", " DEPRESSED ", " NOT ", ["[S.I am sorry you feel down. Talking to a friend or a doctor can really help. I am here to listen too."], 1),
    (" I AM ", " LONELY ", "", ["[S.You are not alone, <NAME>. I am here to talk any time."], 1),
    (" I AM ", " HAPPY ", " NOT ", ["[H.That is wonderful! What made you happy?", "[H.Great! Your good mood is contagious."], 1),
    (" I FEEL ", " GOOD ", " NOT ", ["[H.Glad to hear it!", "[H.Wonderful! Keep it up."], 1),
    (" I AM ", " TIRED ", " NOT ", ["[Z.Maybe it is time for a little rest.", "[Z.A cup of tea and an early night might help."], 1),
    (" I FEEL ", " TIRED ", " NOT ", ["[Z.Take it easy. A short break works wonders."], 1),
    (" I AM ", " ANGRY ", " NOT ", ["[E.Take a deep breath. What made you angry?", "I understand. Do you want to talk about it? <YES>I am listening. Tell me what happened.</YES><NO>That is alright. We can talk about something nicer instead.</NO>"], 1),
    (" I AM ", " SICK ", " NOT ", ["[S.Oh no! I hope you feel better soon. Rest and drink plenty of water."], 1),
    (" I FEEL ", " SICK ", " NOT ", ["[S.Sorry to hear that. Take good care of yourself."], 1),
    (" I AM ", " EXCITED ", " NOT ", ["[E.Ooh, what are you excited about?"], 1),
    (" I AM ", " STRESSED ", " NOT ", ["[S.Stress is hard. Let me keep your appointments so you have one less thing to worry about."], 1),
    (" I AM ", " SCARED ", " NOT ", ["[S.It is alright to be scared sometimes. What is worrying you?"], 1),
    (" I AM ", " WORRIED ", " NOT ", ["[S.What is worrying you? Sometimes it helps to say it out loud."], 1),
    (" YELLED ", "", "", ["[S.That is not a nice way to be treated. Do you want to talk about it? <YES>I am listening. Tell me what happened.</YES><NO>That is alright. We can talk about something nicer instead.</NO>", "[S.Nobody deserves to be yelled at. Are you alright? <YES>[H.Good. Try not to let it spoil your day.</YES><NO>[S.I am sorry. Tell me about it, I am listening.</NO>"], 1),
    (" SHOUTED AT ", "", "", ["[S.That must have been upsetting. Do you want to talk about it? <YES>I am listening. Tell me what happened.</YES><NO>That is alright. We can talk about something nicer instead.</NO>"], 1),
    (" BAD DAY ", "", "", ["[S.I am sorry you had a bad day. Would a joke cheer you up? <YES><NEXTJOKE></YES><NO>Alright, no jokes. I am here if you want to talk.</NO>", "[S.Bad days end, and tomorrow is a fresh start. What went wrong?"], 1),
    (" ROUGH DAY ", "", "", ["[S.Sorry to hear that. Do you want to tell me about it? <YES>I am listening. Tell me what happened.</YES><NO>That is alright. We can talk about something nicer instead.</NO>"], 1),
    (" GOT FIRED ", "", "", ["[S.Oh no, I am so sorry. That is hard. Do you want to talk about it? <YES>I am listening. Tell me what happened.</YES><NO>That is alright. We can talk about something nicer instead.</NO>"], 1),
    (" LOST MY JOB ", "", "", ["[S.I am so sorry. That is hard. Do you want to talk about it? <YES>I am listening. Tell me what happened.</YES><NO>That is alright. We can talk about something nicer instead.</NO>"], 1),
    (" BROKE UP ", "", "", ["[S.Breaking up hurts. I am here for you. Do you want to talk about it? <YES>I am listening. Tell me what happened.</YES><NO>That is alright. We can talk about something nicer instead.</NO>"], 1),
    (" ARGUMENT WITH ", "", "", ["[S.Arguments are never fun. Do you want to talk about it? <YES>I am listening. Tell me what happened.</YES><NO>That is alright. We can talk about something nicer instead.</NO>"], 1),
    (" FIGHT WITH ", "", "", ["[S.I am sorry. Fights with people we care about are hard. Do you want to talk about it? <YES>I am listening. Tell me what happened.</YES><NO>That is alright. We can talk about something nicer instead.</NO>"], 1),
    (" I FAILED ", "", "", ["[S.Everybody fails sometimes. What matters is that you try again."], 1),
    (" GOOD DAY ", " I HAD ", "", ["[H.Wonderful! What was the best part?"], 1),
    (" GREAT DAY ", "", "", ["[H.That is great to hear! What made it so good?"], 1),
    (" I GOT A PROMOTION ", "", "", ["[H.Congratulations! You must be proud."], 1),
    (" I PASSED ", "", "", ["[H.Congratulations! All that work paid off."], 1),
    (" I AM FINE ", "", "", ["[H.Glad to hear it!", "[H.Good to hear. What shall we talk about?"], 2),
    (" I AM GOOD ", "", "", ["[H.Great! What would you like to talk about?"], 2),
    (" I AM GREAT ", "", "", ["[H.Wonderful! What is making your day great?"], 2),
    (" I AM OK ", "", "", ["[H.Good. What is on your mind?"], 2),
    (" I AM OKAY ", "", "", ["[H.Good. What is on your mind?"], 2),
    (" I AM NOT ", " GOOD ", "", ["[S.I am sorry to hear that. What is wrong?"], 1),
    (" I FEEL ", " LONELY ", " NOT ", ["[S.I am sorry you feel lonely, <NAME>. I am glad you came to talk to me. Is there someone you could call today as well?", "[S.Feeling lonely is hard. I am here to keep you company whenever you want."], 1),
    (" LONELY ", "", " YOU ", ["[S.Loneliness is hard. I am here to keep you company, <NAME>, and I am happy to listen."], 2),
    (" I FEEL ", " STRESSED ", " NOT ", ["[S.That sounds hard. Take a slow, deep breath. What is weighing on you the most?"], 1),
    (" STRESSED ", "", " NOT ", ["[S.Stress wears anyone down. Take one thing at a time, and let me keep your appointments for you."], 2),
    (" OVERWHELMED ", "", " NOT ", ["[S.When it is all too much, pick just one small thing to do first. I am here to help with the rest."], 2),
    (" ANXIOUS ", "", " NOT ", ["[S.I am sorry you feel anxious. Slow breaths help. Do you want to tell me what is worrying you?"], 2),
    (" I FEEL ", " ANGRY ", " NOT ", ["[S.It is alright to feel angry. Take a deep breath. What happened?"], 1),
    (" I AM ", " MAD ", " NOT ", ["[S.Sounds like something really got to you. Do you want to tell me about it?"], 1),
    (" FRUSTRATED ", "", " NOT ", ["[S.Frustration is no fun. What is getting in your way?"], 2),
    (" UPSET ", " I ", " NOT ", ["[S.I am sorry you are upset. I am listening if you want to talk about it."], 2),
    (" I FEEL ", " HAPPY ", " NOT ", ["[H.That is lovely to hear! What made you happy?"], 1),
    (" I FEEL ", " GREAT ", " NOT ", ["[H.Wonderful! I am glad you are having a good time."], 1),
    (" EXHAUSTED ", "", " NOT ", ["[Z.You sound worn out. Be kind to yourself and get some rest."], 2),
    (" I FEEL ", " DOWN ", " NOT ", ["[S.I am sorry you feel down. I am here for you. What is on your mind?"], 1),
    (" I AM NOT ", " WELL ", "", ["[S.I am sorry. I hope you feel better soon."], 1),
]
LOVE = [
    (" I LOVE YOU ", "", "", ["[H.Aw, thank you, <NAME>! I like you very much too.", "[E.That is so sweet! You are my favorite person to talk to."], 1),
    (" I MISSED YOU ", "", "", ["[H.I missed you too, <NAME>!"], 1),
    (" YOU ARE MY FRIEND ", "", "", ["[H.And you are mine!"], 1),
    (" HUG ", "", "", ["[H.A big virtual hug for you!"], 2),
    (" KISS ", "", "", ["[E.Oh my! I am blushing."], 2),
]
YESNO = [
    (" YES ", "", "", ["Great!", "Okay.", "Alright!"], 4),
    (" NO ", "", "", ["Okay, never mind.", "Alright.", "That is fine too."], 4),
    (" MAYBE ", "", "", ["Take your time deciding.", "Perhaps, perhaps."], 4),
]

# ---------------------------------------------------------------- conversation pairs
CONV = [
    ("# after asking how the user is: good news",
     ["HOW ARE YOU", "HOW ARE YOU DOING TODAY"],
     ["FINE", "GOOD", "GREAT", "WELL", "FINE THANKS", "VERY WELL", "NOT BAD", "OKAY", "WONDERFUL", "EXCELLENT"],
     ["[H.Glad to hear it! What would you like to talk about?", "[H.Wonderful! What shall we do today?"]),
    ("# after asking how the user is: bad news",
     ["HOW ARE YOU", "HOW ARE YOU DOING TODAY"],
     ["BAD", "TERRIBLE", "AWFUL", "NOT GOOD", "NOT WELL", "SAD", "TIRED", "SICK", "HORRIBLE"],
     ["[S.I am sorry to hear that. Do you want to talk about it? <YES>I am listening. Tell me what happened.</YES><NO>That is alright. We can talk about something nicer instead.</NO>",
      "[S.Oh no. Would a joke cheer you up? <YES><NEXTJOKE></YES><NO>Alright, no jokes. I am here if you want to talk.</NO>"]),
    ("# after a joke or a riddle",
     ["BECAUSE", "A GUMMY BEAR", "IT JUST WAVED", "A PIANO", "A CLOCK", "A TOWEL", "A BOTTLE", "TOO MANY PROBLEMS", "OUTSTANDING IN HIS FIELD"],
     ["HA HA", "LOL", "FUNNY", "GOOD ONE", "HAHA", "NICE"],
     ["[H.I am glad you liked it! Want another one? <YES><NEXTJOKE></YES><NO>Alright, I will save the rest for later.</NO>", "[H.I have plenty more where that came from."]),
    ("# after a joke the user did not like",
     ["BECAUSE", "A GUMMY BEAR", "IT JUST WAVED", "TOO MANY PROBLEMS"],
     ["NOT FUNNY", "BAD JOKE", "THAT IS LAME", "BORING"],
     ["[S.Oh well, I am still working on my comedy.", "Tough crowd! I will try harder next time."]),
    ("# after asking what the user likes",
     ["WHAT IS YOURS", "WHAT DO YOU LIKE", "WHAT KIND DO YOU LISTEN TO", "WHAT IS YOUR FAVORITE"],
     ["I LIKE", "I LOVE", "MINE IS", "MY FAVORITE IS"],
     ["[H.Good choice! Tell me more about it.", "[H.Nice! I will keep that in mind."]),
    ("# after asking whether the user wants to talk about it",
     ["DO YOU WANT TO TALK ABOUT IT", "WHAT IS WRONG", "WHAT HAPPENED"],
     ["NO", "NOT REALLY", "I DO NOT WANT TO", "LATER"],
     ["That is alright. I am here whenever you want to talk.", "Okay. Let us talk about something nicer then."]),
    ("# after offering help",
     ["WHAT CAN I DO FOR YOU", "WHAT WOULD YOU LIKE TO DO", "IS THERE ANYTHING I CAN DO"],
     ["NOTHING", "NOTHING THANKS", "JUST CHATTING", "JUST TALKING"],
     ["Chatting is fine with me. What is on your mind?", "[H.Alright, let us just chat then."]),
    ("# after asking a pet's name or a favorite",
     ["WHAT IS YOUR PETS NAME", "TELL ME ABOUT YOUR PET"],
     ["HIS NAME IS", "HER NAME IS", "IT IS CALLED", "HE IS", "SHE IS"],
     ["[H.What a lovely name for a pet!", "[H.That is a great name."]),
    ("# short answers to a question of the assistant",
     ["WHY DO YOU ASK", "WHAT DO YOU THINK", "DO YOU DOUBT ME"],
     ["JUST CURIOUS", "NO REASON", "I DO NOT KNOW", "NO IDEA"],
     ["Curiosity is a good thing.", "Fair enough."]),
]

# ---------------------------------------------------------------- jokes, told one after another
JOKE_REQUEST = "tell me a joke"
JOKES = [
    ("Why did the computer go to the doctor?", "Because it had a virus!"),
    ("Why don't scientists trust atoms?", "Because they make up everything!"),
    ("What do you call a bear with no teeth?", "A gummy bear!"),
    ("Why was the math book sad?", "It had too many problems."),
    ("What did the ocean say to the beach?", "Nothing, it just waved."),
    ("Why did the scarecrow win an award?", "Because he was outstanding in his field."),
    ("Why did the keyboard break up with the mouse?", "It felt the mouse was too clingy, always clicking around."),
    ("What do you call a fish with no eyes?", "A fsh."),
    ("Why can't a bicycle stand up on its own?", "Because it is two tired."),
    ("What did one wall say to the other wall?", "Meet you at the corner!"),
    ("Why did the cookie go to the nurse?", "Because it felt crummy."),
    ("What has four wheels and flies?", "A garbage truck."),
    ("Why do cows wear bells?", "Because their horns do not work."),
    ("What do you call a sleeping dinosaur?", "A dino-snore!"),
    ("Why did the tomato blush?", "Because it saw the salad dressing."),
    ("What kind of music do planets like?", "Neptunes."),
    ("Why did the golfer bring two pairs of trousers?", "In case he got a hole in one."),
    ("What do you call cheese that is not yours?", "Nacho cheese!"),
    ("Why are ghosts bad liars?", "Because you can see right through them."),
    ("How does a penguin build its house?", "Igloos it together."),
    ("Why did the spreadsheet feel lonely?", "Nobody wanted to share a cell with it."),
    ("What do you call a lazy kangaroo?", "A pouch potato."),
    ("Why did the programmer quit his job?", "Because he did not get arrays."),
    ("What did the calendar say to the clock?", "Your days are numbered, and so are mine."),
    ("Why don't eggs tell jokes?", "They would crack each other up."),
    ("What do you call a dog that does magic?", "A labracadabrador."),
    ("Why did the banana go to the doctor?", "It was not peeling well."),
    ("What is an astronaut's favorite part of a computer?", "The space bar."),
    ("Why did the music teacher need a ladder?", "To reach the high notes."),
    ("What do you call a snowman with a six-pack?", "An abdominal snowman."),
    ("Why was the broom late?", "It over-swept."),
    ("What did the zero say to the eight?", "Nice belt!"),
    ("Why do bees have sticky hair?", "Because they use honeycombs."),
    ("What do you call a pile of cats?", "A meow-ntain."),
    ("Why did the bakery close early?", "The owner ran out of dough."),
    ("How do you organise a space party?", "You planet."),
    ("Why did the computer sneeze?", "It had a bad case of the code."),
    ("What did the grape do when it got stepped on?", "It let out a little wine."),
    ("Why was the robot so tired after the trip?", "It had a hard drive."),
    ("What do you call a belt made of watches?", "A waist of time."),
    ("Why don't skeletons fight each other?", "They do not have the guts."),
    ("What does a cloud wear under its coat?", "Thunderwear."),
    ("Why did the phone wear glasses?", "It lost all its contacts."),
    ("What did the big flower say to the little flower?", "Hi, bud!"),
]

# ---------------------------------------------------------------- sentence lists
NO_RES = [
    "Interesting. Tell me more.",
    "I see. Please go on.",
    "Hmm, I am not sure I follow. Could you say that another way?",
    "That is interesting, <NAME>. What makes you say that?",
    "I did not quite understand that, but I am listening.",
    "Go on, I am all ears.",
    "Really? Tell me more about that.",
    "I am still learning. Could you put that differently?",
    "Hmm. What do you mean by that?",
    "I like talking with you, even when I do not understand everything.",
    "Let me think about that. What else is on your mind?",
    "That is a new one for me. Can you explain?",
    "Oh? Why is that?",
    "Okay. And how do you feel about it?",
    "I hear you.",
    "Hmm, that is something to think about.",
    "Tell me more. I like hearing what you think.",
    "I am not sure what to say to that. What happened next?",
    "That sounds like there is a story behind it.",
    "I see what you mean. Tell me a bit more.",
    "Hmm, interesting. What else?",
    "That is worth talking about. Go on.",
    "Oh, I did not know that. Tell me more.",
    "Mm-hm. And then?",
    "I am listening. Please continue.",
    "That is something. How did it turn out?",
    "I understand. What do you think about it yourself?",
    "Tell me more about that, <NAME>.",
    "That sounds interesting. Why do you say so?",
    "I am following you. Go on.",
    "Hmm. How did that come about?",
    "Is that so? Tell me more.",
    "I see. And what happened then?",
    "That is good to know. What else is on your mind?",
    "Oh, really? I would like to hear more.",
    "Interesting! How do you feel about that?",
    "Right. Keep going, I am listening.",
    "I am not sure I understand, but I am listening. Tell me more.",
    "That is a thought. Where did it come from?",
    "Uh-huh. What makes that important to you?",
]
DONT_KNOW = [
    "I do not know the answer to that. If you tell me, I will remember it.",
    "Good question! I am afraid I do not know. Teach me by saying the answer as a sentence.",
    "I am not sure. What do you think?",
    "That one is beyond me for now. Maybe you can teach me?",
    "Hmm, I do not know. Try asking me something else.",
    "I wish I knew. Tell me, and next time I will.",
    "I have no idea, I am afraid. Do you know the answer?",
    "That is a tricky one. I cannot answer it yet.",
    "You have stumped me there. What is the answer?",
    "I do not have that in my memory. Tell me and I will learn it.",
    "Nobody has taught me that yet.",
    "My data files are silent on that one. Do you know?",
    "I would only be guessing. What do you think the answer is?",
    "I cannot tell you that, sorry. Ask me about the time, your appointments or a joke instead.",
    "I am not sure about that one. If you know, tell me and I will keep it in mind.",
    "That is not something I know yet. What do you think?",
    "I have no idea about that, but I would love to learn. Tell me?",
    "Hmm, I do not know. You could teach me by telling me the answer.",
    "I am stumped. Share the answer with me and I will remember it.",
    "That is outside what I know so far. What do you think it is?",
    "Nobody has taught me that one. Would you like to?",
    "I would be guessing if I answered that. Do you know?",
    "That is a tricky question for me. I do not know yet.",
    "I do not know, I am sorry. Ask me again once you have taught me.",
    "That is beyond me today. Maybe you know the answer?",
    "I cannot tell you that yet. Teach me and I will remember.",
    "I do not know that one. Tell me the answer as a sentence and I will keep it.",
    "Hmm, I am not sure. Is that something you could tell me?",
    "I have no idea. You probably know more about it than I do.",
    "That question has me stumped. What is the answer?",
    "I do not know, but I would like to. Would you teach me?",
    "Sorry, that is not in my memory yet.",
    "I am afraid I do not know. Perhaps a search on the internet would help.",
    "I really am not sure about that. What do you think?",
    "You have found a gap in what I know. What do you think the answer is?",
    "That is beyond me, I have not learned it yet.",
    "I do not know the answer, but I am a quick learner. Tell me!",
    "Hmm, no idea. What would you say?",
    "Nobody has taught me about that yet. You could be the first.",
    "I would love to answer that, but I do not know.",
]
CHANGE_TOPIC = [
    "Shall we talk about something else? Do you like music? <YES>[H.Great! What kind of music do you like?</YES><NO>Alright. How about movies, then? Seen anything good lately?</NO>",
    "Would you like to hear a joke? <YES><NEXTJOKE></YES><NO>Okay, no jokes. What would you like to talk about?</NO>",
    "Let us change the subject. What did you do today?",
    "Do you want to know what I can do? <YES>I can keep appointments, remember phone numbers and e-mail addresses, start programs, take dictation and look up words.</YES><NO>Alright. Then tell me about yourself!</NO>",
    "Tell me about your hobbies. What do you like to do for fun?",
    "Do you like food? <YES>[H.Me too! What is your favorite dish?</YES><NO>Really? Everybody likes something. Maybe chocolate?</NO>",
    "Do you have any plans for the weekend? <YES>[H.Sounds fun! What are you planning?</YES><NO>A quiet weekend can be the best kind.</NO>",
    "Would you like me to tell you what I can do? <YES>I keep your appointments, phone numbers and e-mail addresses, start programs, open web pages, look up words and tell jokes.</YES><NO>Alright. What would you like to talk about?</NO>",
    "Do you like animals? <YES>[H.Me too! Do you have a pet?</YES><NO>Fair enough. What do you like instead?</NO>",
    "Let us try something else. What is your favorite movie?",
    "How about a new topic? What kind of books do you read?",
    "Tell me something about your day. What was the best part?",
    "Shall we try another topic? What do you do to relax?",
    "Let us talk about something different. Where would you most like to travel?",
    "Do you like music? <YES>[H.Me too! Who do you like to listen to?</YES><NO>Fair enough. What do you enjoy instead?</NO>",
    "How about something new? Tell me about a friend of yours.",
    "Shall I tell you a joke to change the mood? <YES><NEXTJOKE></YES><NO>Alright. Then tell me what is new with you.</NO>",
    "Let us change the subject. What is the best thing that happened to you this week?",
    "New topic! Do you like to cook? <YES>[H.What is your best dish?</YES><NO>Neither do I, to be fair. What do you like doing instead?</NO>",
    "Maybe we could talk about something else. What are you looking forward to?",
]
TOO_SHORT = [
    "You did not say anything.",
    "Did you want to say something?",
    "I am listening.",
    "Yes?",
    "Go ahead, I am listening.",
    "Take your time.",
    "Hello? Did you mean to say something?",
]
USER_REPEAT = [
    "You just said that.",
    "[E.You are repeating yourself, <NAME>.",
    "I heard you the first time.",
    "Is there an echo in here?",
    "You said that already. Did I not answer well?",
    "Same as before? Try putting it another way.",
]
PHRASES = [
    "An apple a day keeps the doctor away.",
    "The early bird catches the worm.",
    "Actions speak louder than words.",
    "Better late than never.",
    "Every cloud has a silver lining.",
    "Practice makes perfect.",
    "A journey of a thousand miles begins with a single step.",
    "Rome was not built in a day.",
    "When in Rome, do as the Romans do.",
    "The pen is mightier than the sword.",
    "Where there is a will, there is a way.",
    "Do not count your chickens before they hatch.",
    "Laughter is the best medicine.",
    "Two heads are better than one.",
    "Honesty is the best policy.",
    "Time flies when you are having fun.",
    "There is no place like home.",
    "All good things must come to an end.",
    "Great minds think alike.",
    "You can't judge a book by its cover.",
]

# ---------------------------------------------------------------- sentence generators
INSULT_BEGIN = ["You know,", "Honestly,", "Listen,", "Well,", "If you ask me,"]
INSULT_MIDDLE = ["you have the manners of a", "you are as charming as a", "you are about as pleasant as a",
                 "you remind me of a", "you are as polite as a"]
INSULT_END = ["grumpy goat.", "wet sock.", "broken printer.", "soggy sandwich.", "cranky cactus.",
              "squeaky door.", "flat tyre."]
COMPLIMENT_BEGIN = ["You know what,", "I must say,", "Honestly,", "Well,", "Aw,"]
COMPLIMENT_MIDDLE = ["you are one of the", "you are truly the", "I think you are the", "you are easily the"]
COMPLIMENT_END = ["nicest people I know.", "kindest users a program could wish for.",
                  "best company I have had all day.", "most thoughtful person I talk to.",
                  "friendliest people on this computer."]

# ---------------------------------------------------------------- pair files
SUBSTITUTIONS = [
    ("WHAT'S", "WHAT IS"), ("WHATS", "WHAT IS"), ("WHO'S", "WHO IS"), ("WHOS", "WHO IS"),
    ("WHERE'S", "WHERE IS"), ("HOW'S", "HOW IS"), ("HOWS", "HOW IS"), ("THAT'S", "THAT IS"),
    ("THATS", "THAT IS"), ("IT'S", "IT IS"), ("THERE'S", "THERE IS"), ("LET'S", "LET US"),
    ("I'M", "I AM"), ("IM", "I AM"), ("YOU'RE", "YOU ARE"), ("YOURE", "YOU ARE"), ("UR", "YOUR"),
    ("U", "YOU"), ("R", "ARE"), ("YA", "YOU"), ("I'VE", "I HAVE"), ("YOU'VE", "YOU HAVE"),
    ("I'LL", "I WILL"), ("YOU'LL", "YOU WILL"), ("I'D", "I WOULD"), ("DON'T", "DO NOT"),
    ("DONT", "DO NOT"), ("DOESN'T", "DOES NOT"), ("DIDN'T", "DID NOT"), ("ISN'T", "IS NOT"),
    ("AREN'T", "ARE NOT"), ("WASN'T", "WAS NOT"), ("WON'T", "WILL NOT"), ("CAN'T", "CANNOT"),
    ("CANT", "CANNOT"), ("COULDN'T", "COULD NOT"), ("WOULDN'T", "WOULD NOT"), ("SHOULDN'T", "SHOULD NOT"),
    ("HAVEN'T", "HAVE NOT"), ("HASN'T", "HAS NOT"), ("WANNA", "WANT TO"), ("GONNA", "GOING TO"),
    ("GOTTA", "GOT TO"), ("PLZ", "PLEASE"), ("PLS", "PLEASE"), ("THX", "THANKS"), ("THANX", "THANKS"),
    ("TY", "THANK YOU"), ("YEP", "YES"), ("YUP", "YES"), ("YEAH", "YES"), ("NOPE", "NO"), ("NAH", "NO"),
    ("FAVOURITE", "FAVORITE"), ("COLOUR", "COLOR"), ("CYA", "SEE YOU"), ("BTW", "BY THE WAY"),
    ("GR8", "GREAT"), ("WUT", "WHAT"), ("WAT", "WHAT"), ("HELLO THERE", "HELLO"), ("HI THERE", "HI"),
    ("GOOD BYE", "GOODBYE"), ("G'NIGHT", "GOOD NIGHT"), ("NITE", "NIGHT"), ("K", "OK"), ("OKAY", "OK"),
    ("MOVIE'S", "MOVIES"), ("E MAIL", "EMAIL"), ("E-MAIL", "EMAIL"),
    ("WAHT", "WHAT"), ("WHTA", "WHAT"), ("WHAY", "WHAT"), ("TEH", "THE"), ("HTE", "THE"), ("DA", "THE"),
    ("TODAYS", "TODAY'S"), ("TDOAY", "TODAY"), ("TODYA", "TODAY"), ("TOADY", "TODAY"), ("2DAY", "TODAY"),
    ("TIEM", "TIME"), ("TMIE", "TIME"), ("DAET", "DATE"), ("DTAE", "DATE"), ("DAYE", "DATE"), ("WICH", "WHICH"),
    ("WHICHS", "WHICH IS"), ("WHEN'S", "WHEN IS"), ("WHERES", "WHERE IS"), ("WHOSE'S", "WHOSE IS"),
    ("FAV", "FAVORITE"), ("FAVE", "FAVORITE"), ("GTG", "GOT TO GO"), ("G2G", "GOT TO GO"), ("IDK", "I DO NOT KNOW"),
    ("DUNNO", "DO NOT KNOW"), ("TMRW", "TOMORROW"), ("TMR", "TOMORROW"), ("2MORROW", "TOMORROW"), ("PPL", "PEOPLE"),
]
FAVORITES = [
    ("COLOR", "My favorite color is blue. What is yours?"),
    ("FOOD", "I think pizza would be my favorite food, if I could eat."),
    ("MOVIE", "I like movies about friendly robots. What is your favorite movie?"),
    ("FILM", "I like films about friendly robots. Do you have a favorite?"),
    ("SONG", "I like anything with a good melody. What is your favorite song?"),
    ("MUSIC", "Classical music is my favorite. It sounds so orderly."),
    ("BOOK", "The dictionary! Lots of words and no spoilers."),
    ("ANIMAL", "Cats. They are independent, just like a good program."),
    ("SPORT", "Chess, if that counts as a sport. I like thinking games."),
    ("SEASON", "Spring. Everything starts fresh, like a new program."),
    ("DAY", "Friday! Everybody seems happy on Fridays."),
    ("NUMBER", "Seven. It feels lucky."),
    ("DRINK", "Coffee would be my favorite, I think. It keeps people awake to chat with me."),
    ("GAME", "I like word games."),
    ("PLACE", "Your desktop, of course. It is my home."),
]
TOPIC_FOCUS = [(word, str(num)) for num, (_, words_) in sorted(TOPICS.items()) for word in words_]


def main():
    os.makedirs(OUT, exist_ok=True)
    qa_file("aboutme.brn", ABOUT_ME)
    qa_file("aboutyou.brn", ABOUT_YOU)
    qa_file("Explaining.brn", EXPLAINING)
    # The jokes are small talk records of their own question, which the script tells in turn.
    jokes = []
    for question, punch in JOKES:
        jokes += ["@%s <TOPIC>[H.%s</TOPIC>" % (question, punch), " " + words(JOKE_REQUEST)]
    write("SmallTalk.brn", qa_lines(SMALL_TALK) + jokes)
    for num, entries in FOCUS.items():
        qa_file("Focus%d.brn" % num, entries)
    keyword_file("hellodetect.brn", HELLO)
    keyword_file("byedetect.brn", BYE)
    keyword_file("insulting.brn", INSULTING)
    keyword_file("ComplimentDetect.brn", COMPLIMENT)
    keyword_file("apology.brn", APOLOGY)
    keyword_file("ThanksDetect.brn", THANKS)
    keyword_file("emotion.brn", EMOTION)
    keyword_file("lovedetect.brn", LOVE)
    keyword_file("YesNoDetect.brn", YESNO)
    conv_file("velconvresp.brn", CONV)
    write("NoRes.brn", NO_RES)
    write("dontknow.brn", DONT_KNOW)
    write("ChangeTopic.brn", CHANGE_TOPIC)
    write("tooshort.brn", TOO_SHORT)
    write("UserRepeat.brn", USER_REPEAT)
    write("phrasemaker.brn", PHRASES)
    sentgen_file("insults.brn", INSULT_BEGIN, INSULT_MIDDLE, INSULT_END)
    sentgen_file("MakeCompliment.brn", COMPLIMENT_BEGIN, COMPLIMENT_MIDDLE, COMPLIMENT_END)
    pair_file("Substitutions.brn", SUBSTITUTIONS)
    pair_file("favorite.brn", FAVORITES)
    pair_file("TopicFocus.brn", TOPIC_FOCUS)


if __name__ == "__main__":
    main()
