#include "level_search.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>

namespace lk::solve {
namespace {

struct Edge {
  int to = -1;
  PlayedStep played;
  std::string use;  // "tap X", "drop on X", and "item N" for the dragged item
  std::string itemUse;
};

struct Node {
  std::string key;
  int parent = -1;
  PlayedStep via;  // the action from the parent
  Outcome outcome = Outcome::Playing;
  bool expanded = false;
  std::vector<Edge> edges;
};

class Search {
 public:
  Search(PlaySession& session, int id, std::string templateName, const SearchLimits& limits)
      : session_(session), id_(id), templateName_(std::move(templateName)), limits_(limits) {}

  LevelReport Run() {
    const auto began = std::chrono::steady_clock::now();
    std::string error;
    report_.startFrames = session_.StartLevel(id_, templateName_, &error);
    if (report_.startFrames < 0) {
      report_.error = error;
      return report_;
    }
    Add(session_.Key(), -1, {}, CurrentOutcome());
    live_ = 0;
    std::deque<int> queue{0};
    while (!queue.empty()) {
      const int u = queue.front();
      queue.pop_front();
      if (nodes_[u].outcome != Outcome::Playing) continue;
      if (static_cast<int>(nodes_.size()) >= limits_.maxStates) {
        report_.complete = false;
        break;
      }
      Expand(u, queue);
    }
    Analyse();
    report_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return report_;
  }

 private:
  int Add(const std::string& key, int parent, PlayedStep via, Outcome outcome) {
    auto [it, fresh] = index_.emplace(key, static_cast<int>(nodes_.size()));
    if (!fresh) return it->second;
    Node n;
    n.key = key;
    n.parent = parent;
    n.via = std::move(via);
    n.outcome = outcome;
    nodes_.push_back(std::move(n));
    return it->second;
  }

  Path PathTo(int n) const {
    Path p;
    for (; n > 0; n = nodes_[n].parent) p.push_back(nodes_[n].via);
    std::reverse(p.begin(), p.end());
    return p;
  }

  // Brings the game to state u: from a fresh start of the level, the path it was first reached by
  // replayed; first with the waits played in long frames, and again frame by frame when that did not
  // reach u.
  bool Restore(int u) {
    if (live_ == u) return true;
    live_ = -1;
    for (const bool fast : {true, false}) {
      ++report_.replays;
      std::string error;
      if (session_.StartLevel(id_, templateName_, &error) < 0) return false;
      bool played = true;
      for (const PlayedStep& s : PathTo(u))
        if (!session_.Replay(s, fast, &error)) played = false;
      if (played && session_.Key() == nodes_[u].key) {
        live_ = u;
        return true;
      }
    }
    // Even frame by frame the path led elsewhere: the level does not play the same way twice.
    ++report_.mismatches;
    live_ = u;
    return true;
  }

  // Plays a from u (the live state) and records where it led; the node reached, or -1 when the step
  // could not be played.
  int PlayAction(int u, const Action& a, std::deque<int>& queue) {
    std::string error;
    const int frames = session_.Play(a.step, &error);
    if (frames < 0) {
      live_ = -1;
      return -1;
    }
    const size_t before = nodes_.size();
    const int v = Add(session_.Key(), u, PlayedStep{a.step, frames}, CurrentOutcome());
    if (nodes_.size() > before && nodes_[v].outcome == Outcome::Playing) queue.push_back(v);
    Edge e;
    e.to = v;
    e.played = PlayedStep{a.step, frames};
    e.use = (a.step.verb == "drag" ? "drop on " : a.step.verb == "wait" ? "wait for " : "tap ") + a.target;
    if (a.itemId) e.itemUse = "item " + std::to_string(a.itemId);
    nodes_[u].edges.push_back(std::move(e));
    // A known state reached again on a level that runs on time is there at another moment than its own
    // path brings it to: it is replayed before anything is played from it.
    const bool fresh = nodes_.size() > before;
    live_ = fresh || !RunsOnTime(session_.scene()) ? v : -1;
    return v;
  }

  static bool Tried(const Node& n, const std::string& step) {
    return std::any_of(n.edges.begin(), n.edges.end(),
                       [&](const Edge& e) { return e.played.step.text == step; });
  }

  void Expand(int u, std::deque<int>& queue) {
    if (!Restore(u)) return;
    const std::vector<Action> actions = ListActions(session_.scene());
    for (const Action& a : actions) {
      if (Tried(nodes_[u], a.step.text)) continue;
      if (!Restore(u)) return;
      const int v = PlayAction(u, a, queue);
      if (v < 0 || v == u || a.step.verb != "tap" || nodes_[v].outcome != Outcome::Playing ||
          Tried(nodes_[v], a.step.text))
        continue;
      // Many taps open and close something: the same tap again often leads back, which is much cheaper
      // than replaying the way here. It is one of the new state's actions either way.
      const std::vector<Action> there = ListActions(session_.scene());
      auto again = std::find_if(there.begin(), there.end(),
                                [&](const Action& b) { return b.step.text == a.step.text; });
      if (again != there.end()) PlayAction(v, *again, queue);
    }
    nodes_[u].expanded = true;
    ++report_.expanded;
  }

  // Steps from each node to the nearest node of `goal` along the edges found (INT_MAX: none reachable).
  std::vector<int> DistanceTo(const std::vector<bool>& goal) const {
    std::vector<std::vector<int>> into(nodes_.size());
    for (size_t u = 0; u < nodes_.size(); ++u)
      for (const Edge& e : nodes_[u].edges) into[static_cast<size_t>(e.to)].push_back(static_cast<int>(u));
    std::vector<int> dist(nodes_.size(), INT_MAX);
    std::deque<int> q;
    for (size_t n = 0; n < nodes_.size(); ++n)
      if (goal[n]) {
        dist[n] = 0;
        q.push_back(static_cast<int>(n));
      }
    while (!q.empty()) {
      const int v = q.front();
      q.pop_front();
      for (int u : into[static_cast<size_t>(v)])
        if (dist[static_cast<size_t>(u)] == INT_MAX) {
          dist[static_cast<size_t>(u)] = dist[static_cast<size_t>(v)] + 1;
          q.push_back(u);
        }
    }
    return dist;
  }

  // The shortest path to every node along the edges found (a node's own parent is how it was first
  // reached, which a probe can make longer than need be).
  void ShortestPaths() {
    shortest_.assign(nodes_.size(), {-1, nullptr});
    std::vector<bool> seen(nodes_.size());
    std::deque<int> q{0};
    seen[0] = true;
    while (!q.empty()) {
      const int u = q.front();
      q.pop_front();
      for (const Edge& e : nodes_[static_cast<size_t>(u)].edges)
        if (!seen[static_cast<size_t>(e.to)]) {
          seen[static_cast<size_t>(e.to)] = true;
          shortest_[static_cast<size_t>(e.to)] = {u, &e.played};
          q.push_back(e.to);
        }
    }
  }

  Path ShortestPathTo(int n) const {
    Path p;
    for (; n > 0 && shortest_[static_cast<size_t>(n)].first >= 0; n = shortest_[static_cast<size_t>(n)].first)
      p.push_back(*shortest_[static_cast<size_t>(n)].second);
    std::reverse(p.begin(), p.end());
    return p;
  }

  void Analyse() {
    ShortestPaths();
    report_.states = static_cast<int>(nodes_.size());
    std::vector<bool> won(nodes_.size()), open(nodes_.size());
    for (size_t n = 0; n < nodes_.size(); ++n) {
      won[n] = nodes_[n].outcome == Outcome::Won;
      open[n] = nodes_[n].outcome == Outcome::Playing && !nodes_[n].expanded;
    }
    const std::vector<int> toWin = DistanceTo(won);
    const std::vector<int> toOpen = DistanceTo(open);
    std::map<std::string, Path> losses;
    for (size_t n = 0; n < nodes_.size(); ++n) {
      const Node& node = nodes_[n];
      if (node.outcome == Outcome::Won) {
        Path p = ShortestPathTo(static_cast<int>(n));
        if (!report_.won || p.size() < report_.win.size()) report_.win = std::move(p);
        report_.won = true;
      } else if (node.outcome == Outcome::Lost) {
        Path p = ShortestPathTo(static_cast<int>(n));
        const std::string move = p.empty() ? "" : p.back().step.text;
        auto [it, fresh] = losses.emplace(move, p);
        if (!fresh && p.size() < it->second.size()) it->second = std::move(p);
      } else if (node.outcome == Outcome::Playing && toWin[n] == INT_MAX && toOpen[n] == INT_MAX) {
        // Nothing found from here wins, and everything reachable from here was tried.
        ++report_.deadEndCount;
        if (report_.deadEnds.size() < 5) report_.deadEnds.push_back(ShortestPathTo(static_cast<int>(n)));
      }
    }
    for (auto& [move, path] : losses) report_.losses.push_back(std::move(path));
    std::sort(report_.losses.begin(), report_.losses.end(),
              [](const Path& a, const Path& b) { return a.size() < b.size(); });
    // An action is on a winning path when it brings the player a step nearer a win.
    std::set<std::string> all, used;
    for (size_t u = 0; u < nodes_.size(); ++u)
      for (const Edge& e : nodes_[u].edges) {
        all.insert(e.use);
        if (!e.itemUse.empty()) all.insert(e.itemUse);
        const int here = toWin[u], there = toWin[static_cast<size_t>(e.to)];
        if (here == INT_MAX || there == INT_MAX || there != here - 1) continue;
        used.insert(e.use);
        if (!e.itemUse.empty()) used.insert(e.itemUse);
      }
    for (const std::string& s : all)
      if (!used.count(s)) report_.unused.push_back(s);
  }

  PlaySession& session_;
  int id_;
  std::string templateName_;
  SearchLimits limits_;
  LevelReport report_;
  std::vector<Node> nodes_;
  std::unordered_map<std::string, int> index_;
  std::vector<std::pair<int, const PlayedStep*>> shortest_;  // per node: the previous node and the step
  int live_ = -1;  // the node the game is in now, or -1 when unknown
};

}  // namespace

LevelReport SearchLevel(PlaySession& session, int id, const std::string& templateName,
                        const SearchLimits& limits) {
  return Search(session, id, templateName, limits).Run();
}

}  // namespace lk::solve
