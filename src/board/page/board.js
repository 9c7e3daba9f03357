// The live board: draws the state the event stream sends after each
// update cycle. Every text goes in through textContent, never as markup,
// since names and plays come from outside. EventSource reconnects by
// itself when the program restarts.
'use strict';
(function () {
  const token = new URLSearchParams(location.search).get('token');
  const query = token ? '?token=' + encodeURIComponent(token) : '';
  const fresh = new Set();

  function node(tag, className, text) {
    const element = document.createElement(tag);
    if (className) element.className = className;
    if (text !== undefined && text !== null) element.textContent = String(text);
    return element;
  }

  function points(value, precision) {
    if (value === null || value === undefined) return '-';
    return Number(value).toFixed(Math.min(Math.max(precision || 0, 0), 6));
  }

  function percent(chance) {
    return chance === null || chance === undefined ? '' : Math.round(chance * 100) + '%';
  }

  function signed(value, precision) {
    return (value > 0 ? '+' : '') + points(value, precision);
  }

  // The owner's side first: his score, projection and chance, from the
  // matchup when the league has one, else from the league's row.
  function sides(league) {
    const m = league.matchup;
    if (m) {
      const away = m.owner_side === 'away';
      return {
        mine: away ? m.away_score : m.home_score,
        theirs: away ? m.home_score : m.away_score,
        myProjection: away ? m.away_projection : m.home_projection,
        theirProjection: away ? m.home_projection : m.away_projection,
        chance: away ? m.away_win_probability : m.home_win_probability,
      };
    }
    return {
      mine: league.my_points, theirs: league.opponent_points,
      myProjection: league.my_projection, theirProjection: league.opponent_projection,
      chance: league.win_probability,
    };
  }

  function side(name, score, projection, precision, mood, field) {
    const row = node('div', 'side ' + mood);
    row.append(node('span', 'name', name));
    const pts = node('span', 'pts', points(score, precision));
    pts.dataset.field = field;
    pts.dataset.value = score === null || score === undefined ? '' : String(score);
    row.append(pts);
    if (projection !== null && projection !== undefined) {
      row.append(node('span', 'proj', 'Projected ' + points(projection, precision)));
    }
    return row;
  }

  function leagueCard(league) {
    const s = sides(league);
    const card = node('article', 'card');
    card.dataset.league = league.league;
    card.append(node('div', 'league', league.name + ' \u00b7 ' + league.league));
    const hasOpponent = league.opponent_franchise > 0;
    const ahead = hasOpponent && s.mine !== null && s.theirs !== null ? Math.sign(s.mine - s.theirs) : 0;
    card.append(side(league.my_franchise || '(no franchise)', s.mine, s.myProjection,
                     league.precision, ahead > 0 ? 'ahead' : ahead < 0 ? 'behind' : '', 'mine'));
    if (hasOpponent) {
      card.append(side(league.opponent, s.theirs, s.theirProjection, league.precision,
                       ahead < 0 ? 'ahead' : ahead > 0 ? 'behind' : '', 'theirs'));
    }
    if (s.chance !== null && s.chance !== undefined) {
      const bar = node('div', 'chance');
      const fill = node('div');
      fill.style.width = (s.chance * 100).toFixed(1) + '%';
      bar.append(fill);
      card.append(bar);
      const text = node('div', 'chance-text', 'Chance to win ' + percent(s.chance));
      text.dataset.field = 'chance';
      text.dataset.value = String(s.chance);
      card.append(text);
    }
    return card;
  }

  function gameCard(game) {
    const card = node('div', 'game ' + game.state.replace('_', '-'));
    for (const team of [game.away, game.home]) {
      const row = node('div', 'row');
      const name = node('span', team.has_ball ? 'ball' : '', team.team);
      if (team.red_zone) name.classList.add('red');
      row.append(name, node('span', 'score', game.state === 'not_started' ? '' : team.points));
      card.append(row);
    }
    const status = game.situation ? game.status + ' ' + game.situation : game.status;
    card.append(node('div', 'status', status));
    return card;
  }

  function playKey(play) {
    return play.time + '|' + play.team + '|' + play.play;
  }

  function playItem(play, precision) {
    const item = node('li', play.net > 0 ? 'good' : play.net < 0 ? 'bad' : '');
    if (fresh.has(playKey(play))) item.classList.add('fresh');
    item.append(node('div', 'when', play.time + ' \u00b7 ' + play.team));
    item.append(node('div', 'what', play.play));
    for (const league of play.leagues) {
      const line = node('div', 'effect');
      const net = league.net;
      line.append(node('span', net > 0 ? 'up' : net < 0 ? 'down' : '', signed(net, precision[league.league])));
      let text = ' in ' + league.name;
      const names = league.my_players.concat(league.their_players);
      if (names.length) text += ' (' + names.join(', ') + ')';
      line.append(node('span', '', text));
      if (league.win_probability_change !== null) {
        const change = Math.round(league.win_probability_change * 100);
        line.append(node('span', change > 0 ? 'up' : change < 0 ? 'down' : '',
                         ' chance ' + (change > 0 ? '+' : '') + change + '%'));
      }
      item.append(line);
    }
    return item;
  }

  function render(state) {
    document.getElementById('week').textContent = 'Week ' + state.week + ', ' + state.season;
    document.getElementById('updated').textContent =
        state.updated ? 'Statistics of ' + state.updated.replace('T', ' ') : '';
    const precision = {};
    const leagues = document.getElementById('leagues');
    leagues.replaceChildren(...state.leagues.map(leagueCard));
    for (const league of state.leagues) precision[league.league] = league.precision;
    if (!state.leagues.length) leagues.append(node('p', 'muted', 'No league on the list yet.'));
    document.getElementById('games').replaceChildren(...state.nfl_games.map(gameCard));
    document.getElementById('byes').textContent =
        state.byes.length ? 'Bye: ' + state.byes.join(', ') : '';
    const plays = document.getElementById('plays');
    plays.replaceChildren(...state.plays.map((play) => playItem(play, precision)));
    if (!state.plays.length) plays.append(node('li', 'muted', 'No scoring play in your lineups yet.'));
    fresh.clear();
    document.body.dataset.cycle = String(state.cycle);
    document.body.dataset.ready = '1';
  }

  function connect() {
    const link = document.getElementById('link');
    const source = new EventSource('/api/events' + query);
    source.onopen = () => { link.textContent = 'live'; link.className = 'link up'; };
    source.onerror = () => { link.textContent = 'reconnecting'; link.className = 'link down'; };
    source.addEventListener('state', (event) => render(JSON.parse(event.data)));
    source.addEventListener('cycle', (event) => render(JSON.parse(event.data).state));
    source.addEventListener('play', (event) => fresh.add(playKey(JSON.parse(event.data))));
  }

  connect();
})();
